#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <chrono>

class PreferencesService;
class QWindow;

// Keeps the main window's size, place and maximised state across runs. The window comes
// back where it was when that place is still on one of today's screens; otherwise (a
// screen unplugged, a smaller desktop) it is fitted onto the nearest screen. A first run
// opens at a comfortable desktop size when the screen has room for it.
//
// Each change is stored once the window has been still for `delaiEnregistrement`, so that
// a run ended without quitting (the session closed, the process killed) keeps it too.
class GeometrieFenetre : public QObject
{
    Q_OBJECT

public:
    // The size of a first run on a screen large enough for it.
    static constexpr QSize tailleInitiale{1100, 800};
    // How long the window stays still before a move or resize is stored: a drag stores
    // its end, not every step.
    static constexpr std::chrono::milliseconds delaiEnregistrement{500};

    GeometrieFenetre(QWindow &fenetre, PreferencesService &preferences, QObject *parent = nullptr);

    // Puts the window back as the preferences hold it.
    void restaurer();
    // Writes the window's normal geometry and maximised state to the preferences, and
    // the preferences to their file.
    void enregistrer();

    // `geometrie` moved and shrunk so that it lies on one of `ecrans` (available areas),
    // at least `minimum` large: on the screen it overlaps most, else on the first one.
    static QRect dansLesEcrans(QRect geometrie, const QList<QRect> &ecrans, QSize minimum);

private:
    void suivre();

    QWindow &m_fenetre;
    PreferencesService &m_preferences;
    // The last geometry seen while the window was neither maximised nor full screen.
    QRect m_geometrieNormale;
    QTimer m_enregistrementDiffere;
};
