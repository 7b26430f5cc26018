#pragma once

#include "AppsQuickTest.h"
#include "PiloteFenetre.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class BibleProvider;
class QQmlApplicationEngine;
class QObject;
class QQuickItem;
class QQuickWindow;
class SefaluApp;

// The whole main window of an app on a throw-away installation, driven as a reader drives it
// (PiloteFenetre), with the steps that every whole-window test shares.
class FenetreDeTest
{
public:
    FenetreDeTest();
    ~FenetreDeTest();

    // Prepares the application (style, icon font, stand-in opener), an installation changed by
    // `preparer` (its Bibles, stored data), an app on it whose content server is `serveur`
    // (none answers when empty), and its main window at `taille`, shown with its tabs and the
    // Bible's books in. Records a test failure when it cannot (initTestCase): check
    // QTest::currentTestFailed() before going on.
    void ouvrir(QSize taille, const std::function<void(TestEnvironment &)> &preparer = {}, const QUrl &serveur = {});
    // The window and its app gone (cleanupTestCase).
    void fermer();

    SefaluApp &app() const { return *m_app; }
    BibleProvider &bible() const;
    QQuickWindow *fenetre() const { return m_pilote.fenetre(); }
    PiloteFenetre &pilote() { return m_pilote; }
    // The main screen with its tabs, and the stack of screens pushed over it.
    QObject *onglets() const;
    QObject *navigateur() const;
    // How many screens the stack holds (1: the tabs alone), and the one on top.
    int profondeur() const;
    QQuickItem *dessus() const;
    // What the QML engine warned about since the window was opened, one line each.
    QStringList avertissements() const { return m_avertissements; }

    // Back to the home tab with nothing pushed over it, no pop-up, nothing selected, the
    // French interface and the French Bible (init).
    void revenirAuDebut();
    // Clicks tab `index` and waits until it is the one selected.
    void allerAOnglet(int index);
    // Opens chapter `chapitre` of the book `abreviation` of the current Bible, through the
    // reading state, and waits for it.
    void ouvrirChapitre(const QString &abreviation, int chapitre);

private:
    std::unique_ptr<AppsQuickTest> m_apps;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    SefaluApp *m_app = nullptr;
    PiloteFenetre m_pilote;
    QStringList m_avertissements;
};
