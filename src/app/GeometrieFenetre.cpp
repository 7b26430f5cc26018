/*
 * Follows a window's moves, resizes and state changes, and writes the result to the preferences.
 * The window's signals lead to suivre(), which remembers the normal geometry and restarts a
 * single-shot timer; the timer's end calls enregistrer(). restaurer() goes the other way, passing
 * the stored rectangle through dansLesEcrans() before the window gets it.
 */
#include "app/GeometrieFenetre.h"

#include "data/preferences/PreferencesService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

GeometrieFenetre::GeometrieFenetre(QWindow &fenetre, PreferencesService &preferences, QObject *parent)
    : QObject(parent),
      m_fenetre(fenetre),
      m_preferences(preferences),
      m_geometrieNormale(fenetre.geometry())
{
    m_enregistrementDiffere.setSingleShot(true);
    m_enregistrementDiffere.setInterval(delaiEnregistrement);
    connect(&m_enregistrementDiffere, &QTimer::timeout, this, &GeometrieFenetre::enregistrer);
    for (const auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(&fenetre, signal, this, &GeometrieFenetre::suivre);
    connect(&fenetre, &QWindow::windowStateChanged, this, &GeometrieFenetre::suivre);
}

void GeometrieFenetre::suivre()
{
    // A maximised or full-screen size must not replace the normal one, or leaving that state after
    // a restart would have nothing smaller to return to.
    if (m_fenetre.windowStates() == Qt::WindowNoState)
        m_geometrieNormale = m_fenetre.geometry();
    // start() on a running timer begins the wait again, so a drag is written once, after its last
    // step.
    m_enregistrementDiffere.start();
}

QRect GeometrieFenetre::dansLesEcrans(QRect geometrie, const QList<QRect> &ecrans, QSize minimum)
{
    if (ecrans.isEmpty())
        return geometrie;
    // The screen the window overlaps most, else the first one.
    QRect ecran = ecrans.constFirst();
    qint64 meilleureAire = 0;
    for (const QRect &candidat : ecrans) {
        const QRect commun = candidat.intersected(geometrie);
        // Widened to 64 bits before multiplying. No overlap counts as 0, which the strict
        // comparison below never prefers to the first screen.
        const qint64 aire = commun.isEmpty() ? 0 : qint64(commun.width()) * commun.height();
        if (aire > meilleureAire) {
            meilleureAire = aire;
            ecran = candidat;
        }
    }
    // The minimum is applied last and wins over a smaller screen.
    QSize taille = geometrie.size().boundedTo(ecran.size()).expandedTo(minimum);
    QRect resultat(geometrie.topLeft(), taille);
    // Within the screen, its top-left corner first (the title bar stays reachable).
    resultat.moveLeft(
        std::clamp(resultat.left(), ecran.left(), std::max(ecran.left(), ecran.right() - taille.width() + 1)));
    // QRect::bottom() is top + height - 1, hence the + 1: on a screen 800 high from 0, a window
    // 600 high has its top between 0 and 200. The max() keeps clamp's bounds in order when the
    // window is taller than the screen.
    resultat.moveTop(
        std::clamp(resultat.top(), ecran.top(), std::max(ecran.top(), ecran.bottom() - taille.height() + 1)));
    return resultat;
}

void GeometrieFenetre::restaurer()
{
    QList<QRect> ecrans;
    for (const QScreen *ecran : QGuiApplication::screens())
        ecrans.append(ecran->availableGeometry());
    const QSize minimum = m_fenetre.minimumSize();
    if (const std::optional<QRect> enregistree = m_preferences.getGeometrieFenetre()) {
        // The normal geometry goes in before the maximised state, so the window has a size to come
        // back to.
        m_fenetre.setGeometry(dansLesEcrans(*enregistree, ecrans, minimum));
        if (m_preferences.getFenetreMaximisee())
            m_fenetre.setWindowStates(Qt::WindowMaximized);
    } else if (const QScreen *ecran = m_fenetre.screen()) {
        // A first run: a desktop size, centred, when the screen has room for it.
        const QRect disponible = ecran->availableGeometry();
        // With the margins, this asks for at least 1180 by 860 of available area; below that the
        // window keeps the geometry it already has.
        if (disponible.width() >= tailleInitiale.width() + 80 && disponible.height() >= tailleInitiale.height() + 60) {
            QRect geometrie(QPoint(), tailleInitiale);
            geometrie.moveCenter(disponible.center());
            m_fenetre.setGeometry(geometrie);
        }
    }
    m_geometrieNormale = m_fenetre.geometry();
}

void GeometrieFenetre::enregistrer()
{
    // A direct call makes a pending delayed write pointless.
    m_enregistrementDiffere.stop();
    if (m_fenetre.windowStates() == Qt::WindowNoState)
        m_geometrieNormale = m_fenetre.geometry();
    m_preferences.setGeometrieFenetre(m_geometrieNormale, m_fenetre.windowStates().testFlag(Qt::WindowMaximized));
    m_preferences.sync();
}
