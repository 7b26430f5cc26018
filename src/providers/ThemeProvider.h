#pragma once

#include <QObject>

class PreferencesService;

// Light or dark mode of the whole interface. The system setting is never followed:
// the mode is the reader's stored choice, light until one is made.
class ThemeProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool modeSombre READ modeSombre NOTIFY modeSombreChanged FINAL)

public:
    // Takes the stored mode at once, so the first frame already has the reader's theme.
    explicit ThemeProvider(PreferencesService &preferences, QObject *parent = nullptr);

    bool modeSombre() const { return m_modeSombre; }

    // Reads the stored mode again; notifies when it differs from the current one.
    Q_INVOKABLE void init();
    // Switches between light and dark, then stores the new mode.
    Q_INVOKABLE void basculer();
    // Sets the mode and notifies even when it is unchanged, then stores it:
    // a control that asks for a mode always gets a redraw and a saved choice.
    Q_INVOKABLE void definir(bool sombre);

Q_SIGNALS:
    void modeSombreChanged();

private:
    PreferencesService &m_preferences;
    bool m_modeSombre = false;
};
