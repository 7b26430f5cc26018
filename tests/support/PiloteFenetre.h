#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// The main window as a reader's mouse and keyboard reach it: items found by name through
// the visual tree (pop-ups included: they live on the window's overlay; delegates have no
// object parent), presses and releases at window coordinates, key presses to the window.
class PiloteFenetre
{
public:
    explicit PiloteFenetre(QQuickWindow *fenetre = nullptr)
        : m_fenetre(fenetre)
    {}

    void setFenetre(QQuickWindow *fenetre) { m_fenetre = fenetre; }
    // Loads the app's main window into `engine` (its app attached already), sizes it and
    // waits until its tabs are ready; the window is then the one driven. False on failure.
    bool ouvrirFenetrePrincipale(QQmlApplicationEngine &engine, QSize taille);
    QQuickWindow *fenetre() const { return m_fenetre; }

    // Every item named `nom` below `depuis` (the whole window by default).
    QList<QQuickItem *> items(const QString &nom, QQuickItem *depuis = nullptr) const;
    // Every item `choisi` accepts below `depuis`, pop-ups and delegates included.
    QList<QQuickItem *> items(const std::function<bool(QQuickItem *)> &choisi, QQuickItem *depuis = nullptr) const;
    // The first item named `nom` below `depuis`, or null.
    QQuickItem *element(const QString &nom, QQuickItem *depuis = nullptr) const;
    // The item named `nom` that the reader can see, or null.
    QQuickItem *visible(const QString &nom) const;

    // Lets the window lay out and draw what changed (a new language rebuilds some items).
    void attendreImage() const;
    // Shows the window, as the start-up does once it is sized, then waits until it is on
    // screen and its tabs, built just after the first frame, are there (within 5 s).
    bool attendreFenetrePrete() const;
    // A press and release of the left button at the centre of `item`; false when it is not
    // on screen.
    bool cliquer(QQuickItem *item) const;
    // The same on the visible item named `nom`, once there is one (within 5 s).
    bool cliquer(const QString &nom) const;
    // Pressed until the item reports a long press (the style's press-and-hold interval),
    // then released; false when it reports none.
    bool appuyerLongtemps(const QString &nom) const;
    // One key press per character (letters, digits, spaces and punctuation of ASCII).
    void taper(const QString &texte) const;

    // True once a pop-up named `nom` (drawer, dialog, sheet) has finished opening / is
    // no longer on screen, within 5 s.
    bool ouvert(const QString &nom) const;
    bool ferme(const QString &nom) const;
    // Closes every pop-up on screen and waits until they are gone.
    bool fermerPopups() const;

    QPoint centre(QQuickItem *item) const;

private:
    QQuickWindow *m_fenetre = nullptr;
};
