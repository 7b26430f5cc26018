/*
 * Builds an app on a throw-away installation, loads its main window into an engine of its own, and
 * moves around in it for the tests. ouvrir() has to succeed before the other steps, since they use
 * the app and the window without checking them. Screens are found by their QML object names and
 * their state is read as properties. Tabs are clicked through the driver, while chapters and
 * languages are changed directly on the Bible provider. A QtTest check that fails returns from the
 * step it is in, not from the test that called it.
 */
#include "FenetreDeTest.h"

#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "providers/BibleProvider.h"
#include "providers/LocaleProvider.h"

#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>

FenetreDeTest::FenetreDeTest() = default;

FenetreDeTest::~FenetreDeTest()
{
    fermer();
}

void FenetreDeTest::ouvrir(QSize taille, const std::function<void(TestEnvironment &)> &preparer, const QUrl &serveur)
{
    AppsQuickTest::preparerApplication();
    m_apps = serveur.isEmpty() ? std::make_unique<AppsQuickTest>() : std::make_unique<AppsQuickTest>(serveur);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_avertissements.clear();
    // Connected before the app is attached and the window loaded, so that warnings raised during
    // loading are kept too.
    QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(), [this](const QList<QQmlError> &erreurs) {
        for (const QQmlError &erreur : erreurs)
            m_avertissements.append(erreur.toString());
    });
    m_apps->attacher(*m_engine, preparer);
    m_app = SefaluApp::depuis(m_engine.get());
    QVERIFY(m_app);
    QVERIFY(m_pilote.ouvrirFenetrePrincipale(*m_engine, taille));
    // The home screen opens the Bible after its first frame.
    QTRY_VERIFY_WITH_TIMEOUT(!bible().livres().isEmpty(), 10000);
}

void FenetreDeTest::fermer()
{
    // The engine goes first, because its QML objects may still use the app while they are
    // destroyed. The driver keeps its window pointer, so fenetre() is not to be used again before
    // the next ouvrir().
    m_engine.reset();
    m_apps.reset();
    m_app = nullptr;
}

BibleProvider &FenetreDeTest::bible() const
{
    return m_app->bibleProvider();
}

QObject *FenetreDeTest::onglets() const
{
    return fenetre()->findChild<QObject *>(QStringLiteral("mainNavigationScreen"));
}

QObject *FenetreDeTest::navigateur() const
{
    return fenetre()->findChild<QObject *>(QStringLiteral("navigateur"));
}

int FenetreDeTest::profondeur() const
{
    return navigateur()->property("depth").toInt();
}

QQuickItem *FenetreDeTest::dessus() const
{
    return navigateur()->property("currentItem").value<QQuickItem *>();
}

void FenetreDeTest::revenirAuDebut()
{
    // pop(null) unwinds the stack to its first screen, and Immediate skips the transition. The
    // stack's own QML context is what lets the name StackView resolve.
    QQmlExpression retour(qmlContext(navigateur()), navigateur(), QStringLiteral("pop(null, StackView.Immediate)"));
    retour.evaluate();
    QTRY_COMPARE(navigateur()->property("depth").toInt(), 1);
    QTRY_VERIFY(!navigateur()->property("busy").toBool());
    QVERIFY(m_pilote.fermerPopups());
    onglets()->setProperty("ongletSelectionne", 0);
    bible().viderSelection();
    m_app->localeProvider().definir(QStringLiteral("fr"));
    if (bible().langue() != QLatin1String("fr"))
        AttenteSynchrone::attendre(bible().changerLangueAsync(QStringLiteral("fr")));
}

void FenetreDeTest::allerAOnglet(int index)
{
    QVERIFY(m_pilote.cliquer(QStringLiteral("onglet%1").arg(index)));
    QTRY_COMPARE(onglets()->property("ongletSelectionne").toInt(), index);
}

void FenetreDeTest::ouvrirChapitre(const QString &abreviation, int chapitre)
{
    const QList<Livre> &livres = bible().livres();
    const auto livre =
        std::find_if(livres.cbegin(), livres.cend(), [&](const Livre &l) { return l.abreviation == abreviation; });
    // Without this check, an unknown abbreviation would dereference the end iterator below.
    QVERIFY(livre != livres.cend());
    AttenteSynchrone::attendre(bible().chargerChapitreAsync(*livre, chapitre));
}
