// Texts written by others, in the whole main window: a content server (scripted on
// loopback) that gives markup, entities, a 10,000-character word, direction marks and NUL
// as challenge titles, descriptions and pseudonyms, tract titles, catalogue names and the
// version text. Every screen that shows them must draw them as the literal text: no text
// item reads them as markup, so no image is fetched (a trap server on loopback counts the
// requests) and no link is live. Opening documents goes through a stand-in xdg-open that
// fails, and its failure reaches the screen.
#include "FenetreDeTest.h"
#include "OuvreurFactice.h"
#include "ServeurChallenges.h"
#include "app/SefaluApp.h"
#include "platform/IncomingLink.h"
#include "providers/ChallengeProvider.h"
#include "providers/LocaleProvider.h"

#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

using namespace Qt::Literals::StringLiterals;

class TestTexteExterieur : public QObject
{
    Q_OBJECT

    ServeurChallenges m_serveur;
    ServeurChallenges m_piege; // HOST of the pusher's choice: it must never hear from us
    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    QByteArray m_image; // the <img> element, pointing at the trap

    SefaluApp &app() const { return m_fenetreDeTest.app(); }
    QObject *navigateur() const { return m_fenetreDeTest.navigateur(); }
    int profondeur() const { return m_fenetreDeTest.profondeur(); }
    QQuickItem *dessus() const { return m_fenetreDeTest.dessus(); }

    void evaluer(const QString &code)
    {
        QQmlExpression expression(qmlContext(navigateur()), navigateur(), code);
        expression.evaluate();
        QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    }

    // Every text item of the window, pop-ups included (their content is an object child
    // of the item that declares them; delegates have no object parent).
    QList<QQuickItem *> textes() const
    {
        return m_pilote.items([](QQuickItem *item) { return item->inherits("QQuickText"); });
    }

    bool afficheUnTexteQuiCommencePar(const QString &debut) const
    {
        const QList<QQuickItem *> tous = textes();
        return std::any_of(tous.cbegin(), tous.cend(), [&](QQuickItem *t) {
            return t->isVisible() && t->property("text").toString().startsWith(debut);
        });
    }

    // The screen as drawn: no text item takes outside markup as markup, the texts of others
    // that are shown include the hostile ones, and nothing went to the trap.
    void verifierEcran(const QString &ecran, const QStringList &attendus)
    {
        m_pilote.attendreImage();
        QStringList montres;
        for (QQuickItem *texte : textes()) {
            const QString contenu = texte->property("text").toString();
            const bool balise = contenu.contains(u"<img"_s) || contenu.contains(u"<a "_s);
            if (!balise)
                continue;
            QVERIFY2(texte->property("textFormat").toInt() == Qt::PlainText,
                     qPrintable(ecran + u": shown as markup: "_s + contenu.left(120)));
            if (texte->isVisible())
                montres << contenu;
        }
        for (const QString &attendu : attendus) {
            QVERIFY2(
                std::any_of(montres.cbegin(), montres.cend(), [&](const QString &m) { return m.contains(attendu); }),
                qPrintable(ecran + u": not shown as it stands: "_s + attendu));
        }
        QVERIFY2(m_piege.requetes().isEmpty(), qPrintable(ecran + u": a request left for the trap"_s));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_piege.demarrer());
        QVERIFY(m_serveur.demarrer());
        m_image = "<img src=\\\"" + m_piege.base().toEncoded() + "/pixel.png?who=reader\\\">";
        const QByteArray lien = "<a href=\\\"file:///etc/passwd\\\">passwd</a>";
        const QByteArray motLong(10000, 'W');
        const QByteArray marques = "\\u202eevil\\u202c \\u200f\\u0000 &lt;b&gt;";
        const QByteArray challenge = "{\"id\":\"7d3f1c2a-9b4e-4f6a-8c1d-2e5b7a9c0d41\",\"titre\":\"Lire Jean " +
            m_image + "\",\"description\":\"" + lien + " " + marques + " " + motLong +
            "\",\"date_debut\":\"2025-01-10T00:00:00.000\","
            "\"date_fin\":\"2025-02-19T00:00:00.000\",\"cree_par\":\"0a1b2c3d-4e5f-4a6b-9c8d-7e6f5a4b3c2d\","
            "\"statut\":\"en_attente\",\"sync_status\":\"synced\","
            "\"date_maj\":\"2025-01-09T18:00:00.000Z\"}";
        m_serveur.repondre("/api/challenges", {200, "[" + challenge + "]"});
        m_serveur.repondre("/api/challenges/7d3f1c2a-9b4e-4f6a-8c1d-2e5b7a9c0d41/leaderboard",
                           {200,
                            "[{\"pseudo\":\"" + m_image + "\",\"chapitres_lus\":3},{\"pseudo\":\"" + lien + " " +
                                marques + "\",\"chapitres_lus\":1}]"});
        // Two documents so that 15 January (day 14) proposes the first on the home screen.
        m_serveur.repondre("/traites/traites.json",
                           {200,
                            "[{\"id\":\"t1\",\"titre\":\"Espoir " + m_image +
                                "\",\"langue\":\"fr\",\"url\":\"https://contenu.example.org/traites/espoir.pdf\"},"
                                "{\"id\":\"t2\",\"titre\":\"" +
                                lien + " " + marques + "\",\"langue\":\"fr\",\"url\":\"file:///etc/passwd\"}]"});
        m_serveur.repondre("/version.json",
                           {200, "{\"version_app\":\"9 " + m_image + "\",\"url_apk\":\"https://example.org/r\"}"});
        m_serveur.repondre("/bibles.json",
                           {200,
                            "[{\"code\":\"xyz\",\"nom\":\"Xyz " + m_image + "\",\"label\":\"" + lien +
                                "\",\"db_url\":\"https://example.org/xyz.db\",\"taille_mb\":2}]"});
        m_serveur.repondre("/api/sync/pull",
                           {200, "{\"challenges\":[" + challenge + "],\"participations\":[],\"progressions\":[]}"});
        m_serveur.repondre("/api/sync/push", {200, "{}"});

        m_fenetreDeTest.ouvrir(QSize(480, 800), {}, m_serveur.base());
    }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    // Each case starts from the main tabs, whatever the one before left.
    void init()
    {
        if (profondeur() > 1)
            evaluer(u"pop(null, StackView.Immediate)"_s);
        QTRY_COMPARE(profondeur(), 1);
    }

    // The offer 2 s after start and the tract of the day on the home screen.
    void accueilEtOffre()
    {
        QVERIFY(m_pilote.ouvert(u"dialogueMiseAJour"_s));
        QTRY_VERIFY_WITH_TIMEOUT(m_pilote.visible(u"titreTraite"_s), 10000);
        verifierEcran(u"home"_s, {u"Espoir <img"_s, u"Une nouvelle version (9 <img"_s});
        QVERIFY(m_pilote.cliquer(u"plusTard"_s));
        QVERIFY(m_pilote.ferme(u"dialogueMiseAJour"_s));
    }

    void challengeDUnAutreLecteur()
    {
        app().challengeProvider().ouvrirLien(
            *IncomingLink::parse(u"sefalu:/challenge/7d3f1c2a-9b4e-4f6a-8c1d-2e5b7a9c0d41"_s));
        QTRY_COMPARE_WITH_TIMEOUT(profondeur(), 2, 10000);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());
        QTRY_COMPARE(m_pilote.items(u"ligneClassement"_s).size(), 2);
        verifierEcran(u"challenge detail"_s, {u"Lire Jean <img"_s, u"<a href=\"file:///etc/passwd\">passwd</a>"_s});
        // The 10,000-character word stays within the window.
        for (QQuickItem *texte : textes()) {
            if (!texte->isVisible() || !texte->property("text").toString().contains(u"WWWWWWWWWW"_s))
                continue;
            QVERIFY2(texte->mapToScene({texte->width(), 0}).x() <= m_fenetreDeTest.fenetre()->width() + 1,
                     "a text wider than the window");
            QVERIFY(texte->property("contentWidth").toReal() <= texte->width() + 1);
        }

        evaluer(u"pop(null, StackView.Immediate)"_s);
        QTRY_COMPARE(profondeur(), 1);
        evaluer(u"push(\"qrc:/qt/qml/Sefalu/screens/challenges/ChallengeListScreen.qml\", {}, StackView.Immediate)"_s);
        QTRY_COMPARE(profondeur(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(afficheUnTexteQuiCommencePar(u"Lire Jean"_s), 10000);
        verifierEcran(u"challenge list"_s, {u"Lire Jean <img"_s});
        evaluer(u"pop(null, StackView.Immediate)"_s);
        QTRY_COMPARE(profondeur(), 1);
    }

    void catalogue()
    {
        evaluer(u"push(\"qrc:/qt/qml/Sefalu/screens/bibles_disponibles/BiblesDisponiblesScreen.qml\", {}, "
                u"StackView.Immediate)"_s);
        QTRY_COMPARE(profondeur(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(afficheUnTexteQuiCommencePar(u"Xyz"_s), 10000);
        verifierEcran(u"catalogue"_s, {u"Xyz <img"_s});
        evaluer(u"pop(null, StackView.Immediate)"_s);
        QTRY_COMPARE(profondeur(), 1);
    }

    // The tract list from the banner's "Voir tout"; the two documents cannot be opened here:
    // the file address never reaches the system, the web one is refused by the stand-in.
    void documentsQuiNeSOuvrentPas()
    {
        OuvreurFactice::commun().effacer();
        QVERIFY(m_pilote.cliquer(u"voirTout"_s));
        QTRY_COMPARE(profondeur(), 2);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());
        QTRY_VERIFY(m_pilote.visible(u"document_t2"_s));
        verifierEcran(u"tracts"_s, {u"Espoir <img"_s, u"<a href=\"file:///etc/passwd\">passwd</a>"_s});

        QQuickItem *message = m_pilote.element(u"message"_s, dessus());
        QVERIFY(message);
        QVERIFY(m_pilote.cliquer(u"document_t2"_s));
        QTRY_VERIFY(message->property("affiche").toBool());
        QCOMPARE(message->property("texte").toString(), u"Impossible d'ouvrir ce document."_s);
        QVERIFY(OuvreurFactice::commun().adresses().isEmpty());
        QMetaObject::invokeMethod(message, "masquer");
        QTRY_VERIFY(!message->property("affiche").toBool());

        app().localeProvider().definir(Langue::en);
        QVERIFY(m_pilote.cliquer(u"document_t1"_s));
        QTRY_VERIFY(message->property("affiche").toBool());
        QCOMPARE(message->property("texte").toString(), u"Could not open this document."_s);
        // The system's opener was asked, and said it had nothing to open the document with.
        QCOMPARE(OuvreurFactice::commun().adresses(), QStringList{u"https://contenu.example.org/traites/espoir.pdf"_s});
        app().localeProvider().definir(Langue::fr);
    }
};

QTEST_MAIN(TestTexteExterieur)

#include "tst_texteexterieur.moc"
