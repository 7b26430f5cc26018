// One file downloaded through "<final>.tmp", resumed after a cut: against the reference
// content server (behind a relay that drops the connection mid-body) and against a scripted
// server for the answers the reference server never gives (200 instead of 206, a changed
// validator, a range that does not continue).
#include "ContenuServi.h"
#include "FichiersDeTest.h"
#include "RelaisCoupe.h"
#include "ServeurHttpBrut.h"

#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "services/http/HttpClient.h"
#include "services/http/TelechargementFichier.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using Etapes = QList<ServeurHttpBrut::Etape>;
using Scripts = QList<Etapes>;
using FichiersDeTest::ecrire;
using FichiersDeTest::lire;
using FichiersDeTest::octets;

Q_DECLARE_METATYPE(ServeurHttpBrut::Etape)

namespace {
constexpr auto inactivite = 500ms;
constexpr qint64 taille = 4000;

// The value of header `nom` in a raw request, empty when absent.
QByteArray entete(const QByteArray &requete, const QByteArray &nom)
{
    for (const QByteArray &ligne : requete.split('\n')) {
        const qsizetype deuxPoints = ligne.indexOf(':');
        if (deuxPoints > 0 && ligne.left(deuxPoints).trimmed().toLower() == nom.toLower())
            return ligne.mid(deuxPoints + 1).trimmed();
    }
    return {};
}

// The first attempt: the whole file announced with `validateurs`, cut after 1500 bytes.
Etapes coupeA1500(const QByteArray &corps, const QList<QByteArray> &validateurs)
{
    return {{ServeurHttpBrut::entetes(200, "application/octet-stream", corps.size(), validateurs) + corps.left(1500)}};
}

Etapes partie(const QByteArray &corps, qint64 debut, const QList<QByteArray> &validateurs)
{
    QList<QByteArray> autres = validateurs;
    autres.append("Content-Range: bytes " + QByteArray::number(debut) + '-' + QByteArray::number(corps.size() - 1) +
                  '/' + QByteArray::number(corps.size()));
    return {
        {ServeurHttpBrut::entetes(206, "application/octet-stream", corps.size() - debut, autres) + corps.mid(debut)}};
}

Etapes entier(const QByteArray &corps, const QList<QByteArray> &validateurs)
{
    return {{ServeurHttpBrut::entetes(200, "application/octet-stream", corps.size(), validateurs) + corps}};
}

struct Issue
{
    bool reussi = false;
    GenreErreur genre = GenreErreur::Inconnue;
    QString message;
};

Issue executer(TelechargementFichier &telechargement)
{
    Issue issue;
    try {
        AttenteSynchrone::attendre(telechargement.executer());
        issue.reussi = true;
    } catch (const SefaluError &erreur) {
        issue.genre = erreur.genre();
        issue.message = erreur.message();
    }
    return issue;
}
} // namespace

class TstTelechargementFichier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_contenu.demarrer(), qPrintable(m_contenu.erreurs()));
        QVERIFY(ecrire(m_contenu.chemin(QStringLiteral("gros.bin")), octets(400 * 1024)));
    }

    void init()
    {
        m_racine = std::make_unique<QTemporaryDir>();
        QVERIFY(m_racine->isValid());
        m_brut = std::make_unique<ServeurHttpBrut>();
        QVERIFY(m_brut->demarrer());
        m_reseau = std::make_unique<QNetworkAccessManager>();
        m_http = std::make_unique<HttpClient>(*m_reseau, m_brut->url(QString()), inactivite);
    }

    void cleanup()
    {
        m_http.reset();
        m_reseau.reset();
        m_brut.reset();
        m_racine.reset();
    }

    // The reference server behind a relay that drops the connection at half the body: the
    // second attempt asks for the other half only (the server's log shows a 206 of that
    // length), and the file ends whole.
    void repriseContreLeServeurDeReference()
    {
        const QByteArray attendu = octets(400 * 1024);
        RelaisCoupe relais(m_contenu.serveur().port());
        QVERIFY(relais.demarrer());
        HttpClient http(*m_reseau, relais.url(QString()), inactivite);
        const QString final = chemin(QStringLiteral("gros.bin"));

        relais.couperProchaineApres(attendu.size() / 2);
        TelechargementFichier premier(http, relais.url(QStringLiteral("/gros.bin")), final);
        const Issue coupe = executer(premier);
        QVERIFY(!coupe.reussi);
        QVERIFY(!QFileInfo::exists(final));
        const QString temporaire = TelechargementFichier::cheminTemporaire(final);
        QCOMPARE(QFileInfo(temporaire).size(), attendu.size() / 2);
        QVERIFY(QFileInfo::exists(TelechargementFichier::cheminReprise(final)));

        TelechargementFichier second(http, relais.url(QStringLiteral("/gros.bin")), final);
        QList<QPair<qint64, qint64>> progres;
        second.surProgres([&progres](qint64 recus, qint64 total) { progres.append({recus, total}); });
        QString verifie;
        second.verifierAvec([&verifie](QString chemin) -> QCoro::Task<void> {
            verifie = chemin;
            co_return;
        });
        QVERIFY(executer(second).reussi);
        QCOMPARE(lire(final), attendu);
        QCOMPARE(verifie, temporaire);
        QVERIFY(!QFileInfo::exists(temporaire));
        QVERIFY(!QFileInfo::exists(TelechargementFichier::cheminReprise(final)));
        QCOMPARE(progres.first(), qMakePair(attendu.size() / 2, attendu.size()));
        QCOMPARE(progres.last(), qMakePair(attendu.size(), attendu.size()));

        const QString ligne = QStringLiteral("\"GET /gros.bin HTTP/1.1\" 206 %1").arg(attendu.size() / 2);
        QTRY_VERIFY2(m_contenu.serveur().outputLines().join(u'\n').contains(ligne),
                     qPrintable(m_contenu.serveur().outputLines().join(u'\n')));
    }

    // What the second attempt asks, and what each answer makes of the file kept from a cut.
    void reprise_data()
    {
        QTest::addColumn<QList<QByteArray>>("validateurs");
        QTest::addColumn<Scripts>("suite");
        QTest::addColumn<QByteArray>("ifRange");
        QTest::addColumn<QByteArray>("attendu");
        QTest::addColumn<int>("requetes");

        const QByteArray corps = octets(taille);
        const QByteArray neuf = octets(taille, 13);
        const QList<QByteArray> etag{"ETag: \"v1\"", "Last-Modified: Tue, 01 Dec 2026 10:00:00 GMT"};
        const QList<QByteArray> date{"Last-Modified: Tue, 01 Dec 2026 10:00:00 GMT"};
        const QList<QByteArray> etagNeuf{"ETag: \"v2\""};

        QTest::newRow("206 continue le fichier")
            << etag << Scripts{partie(corps, 1500, etag)} << QByteArray("\"v1\"") << corps << 2;
        QTest::newRow("sans ETag : la date")
            << date << Scripts{partie(corps, 1500, date)} << QByteArray("Tue, 01 Dec 2026 10:00:00 GMT") << corps << 2;
        QTest::newRow("200 au lieu de 206 : depuis zéro")
            << etag << Scripts{entier(corps, etag)} << QByteArray("\"v1\"") << corps << 2;
        QTest::newRow("fichier changé : 200 du nouveau")
            << etag << Scripts{entier(neuf, etagNeuf)} << QByteArray("\"v1\"") << neuf << 2;
        QTest::newRow("206 d'un autre validateur : depuis zéro")
            << etag << Scripts{partie(neuf, 1500, etagNeuf), entier(neuf, etagNeuf)} << QByteArray("\"v1\"") << neuf
            << 3;
        QTest::newRow("206 d'une autre plage : depuis zéro")
            << etag << Scripts{partie(corps, 1000, etag), entier(corps, etag)} << QByteArray("\"v1\"") << corps << 3;
        QTest::newRow("416 : depuis zéro")
            << etag << Scripts{{{ServeurHttpBrut::entetes(416, "text/plain", 0)}}, entier(corps, etag)}
            << QByteArray("\"v1\"") << corps << 3;
    }

    void reprise()
    {
        QFETCH(QList<QByteArray>, validateurs);
        QFETCH(Scripts, suite);
        QFETCH(QByteArray, ifRange);
        QFETCH(QByteArray, attendu);
        QFETCH(int, requetes);

        const QString final = chemin(QStringLiteral("a/b/fichier.bin"));
        const QUrl url = m_brut->url(QStringLiteral("/fichier.bin"));
        m_brut->jouer(coupeA1500(octets(taille), validateurs));
        TelechargementFichier premier(*m_http, url, final);
        const Issue coupe = executer(premier);
        QVERIFY(!coupe.reussi);
        QCOMPARE(coupe.genre, GenreErreur::TelechargementInterrompu);
        QCOMPARE(QFileInfo(TelechargementFichier::cheminTemporaire(final)).size(), 1500);

        m_brut->jouerSuite(suite);
        TelechargementFichier second(*m_http, url, final);
        const Issue fin = executer(second);
        QVERIFY2(fin.reussi, qPrintable(fin.message));
        QCOMPARE(lire(final), attendu);
        QVERIFY(!QFileInfo::exists(TelechargementFichier::cheminTemporaire(final)));
        QVERIFY(!QFileInfo::exists(TelechargementFichier::cheminReprise(final)));

        QCOMPARE(m_brut->requetes().size(), requetes);
        QVERIFY(entete(m_brut->requetes().at(0), "Range").isEmpty());
        QCOMPARE(entete(m_brut->requetes().at(1), "Range"), QByteArray("bytes=1500-"));
        QCOMPARE(entete(m_brut->requetes().at(1), "If-Range"), ifRange);
        // A resume the server does not continue is asked again whole.
        if (requetes == 3) {
            QVERIFY(entete(m_brut->requetes().at(2), "Range").isEmpty());
            QVERIFY(entete(m_brut->requetes().at(2), "If-Range").isEmpty());
        }
    }

    // A cut that cannot be resumed leaves nothing, and the next attempt starts from zero:
    // no validator, a weak ETag alone, no announced length (cut by silence: a close would
    // end such a body), or resuming turned off.
    void coupeSansReprise_data()
    {
        QTest::addColumn<Etapes>("etapes");
        QTest::addColumn<bool>("fermer");
        QTest::addColumn<bool>("reprendre");
        const QByteArray corps = octets(taille);
        QTest::newRow("sans validateur") << coupeA1500(corps, {}) << true << true;
        QTest::newRow("ETag faible") << coupeA1500(corps, {"ETag: W/\"v1\""}) << true << true;
        QTest::newRow("sans longueur") << Etapes{{ServeurHttpBrut::entetes(200, "application/octet-stream",
                                                                           std::nullopt, {"ETag: \"v1\""}) +
                                                  corps.left(1500)}}
                                       << false << true;
        QTest::newRow("reprise refusée par l'appelant") << coupeA1500(corps, {"ETag: \"v1\""}) << true << false;
    }

    void coupeSansReprise()
    {
        QFETCH(Etapes, etapes);
        QFETCH(bool, fermer);
        QFETCH(bool, reprendre);
        const QString final = chemin(QStringLiteral("fichier.bin"));
        const QUrl url = m_brut->url(QStringLiteral("/fichier.bin"));
        m_brut->jouer(etapes, fermer);
        TelechargementFichier premier(*m_http, url, final);
        premier.reprendreSiInterrompu(reprendre);
        executer(premier);
        QVERIFY(QDir(m_racine->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

        m_brut->jouer(entier(octets(taille), {"ETag: \"v1\""}));
        TelechargementFichier second(*m_http, url, final);
        QVERIFY(executer(second).reussi);
        QVERIFY(entete(m_brut->requetes().last(), "Range").isEmpty());
        QCOMPARE(lire(final), octets(taille));
    }

    // A resume note for another address is not used: that file starts from zero.
    void repriseDUneAutreAdresse()
    {
        const QString final = chemin(QStringLiteral("fichier.bin"));
        m_brut->jouer(coupeA1500(octets(taille), {"ETag: \"v1\""}));
        TelechargementFichier premier(*m_http, m_brut->url(QStringLiteral("/ancien.bin")), final);
        executer(premier);
        QVERIFY(QFileInfo::exists(TelechargementFichier::cheminReprise(final)));

        m_brut->jouer(entier(octets(taille), {"ETag: \"v1\""}));
        TelechargementFichier second(*m_http, m_brut->url(QStringLiteral("/fichier.bin")), final);
        QVERIFY(executer(second).reussi);
        QVERIFY(entete(m_brut->requetes().last(), "Range").isEmpty());
        QCOMPARE(lire(final), octets(taille));
    }

    // Failures that are not a cut: the kind and message the callers rely on, and no file
    // of any of the three names left.
    void echecs_data()
    {
        QTest::addColumn<Etapes>("etapes");
        QTest::addColumn<bool>("verificationRefuse");
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("message");
        const QByteArray corps = octets(taille);
        QTest::newRow("404") << Etapes{{ServeurHttpBrut::entetes(404, "text/plain", 6) + "absent"}} << false
                             << int(GenreErreur::ServeurRefus) << QStringLiteral("Échec du téléchargement (404)");
        QTest::newRow("206 sans demande")
            << partie(corps, 0, {"ETag: \"v1\""}) << false << int(GenreErreur::ServeurRefus)
            << QStringLiteral("Échec du téléchargement (206)");
        QTest::newRow("vérification refusée") << entier(corps, {"ETag: \"v1\""}) << true
                                              << int(GenreErreur::BibleIllisible) << QStringLiteral("illisible");
    }

    void echecs()
    {
        QFETCH(Etapes, etapes);
        QFETCH(bool, verificationRefuse);
        QFETCH(int, genre);
        QFETCH(QString, message);
        m_brut->jouer(etapes);
        const QString final = chemin(QStringLiteral("fichier.bin"));
        TelechargementFichier telechargement(*m_http, m_brut->url(QStringLiteral("/fichier.bin")), final);
        if (verificationRefuse)
            telechargement.verifierAvec([](QString) -> QCoro::Task<void> {
                throw StateError(QStringLiteral("illisible"), GenreErreur::BibleIllisible);
                co_return;
            });
        const Issue issue = executer(telechargement);
        QVERIFY(!issue.reussi);
        QCOMPARE(int(issue.genre), genre);
        QCOMPARE(issue.message, message);
        QVERIFY(QDir(m_racine->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    // A cancel mid-body stops the transfer at once and removes what it wrote, even when the
    // transfer could have been resumed.
    void annulation()
    {
        const QByteArray corps = octets(taille);
        m_brut->jouer({{ServeurHttpBrut::entetes(200, "application/octet-stream", corps.size(), {"ETag: \"v1\""}) +
                        corps.left(1000)},
                       {corps.mid(1000), 60000}},
                      false);
        const QString final = chemin(QStringLiteral("fichier.bin"));
        TelechargementFichier telechargement(*m_http, m_brut->url(QStringLiteral("/fichier.bin")), final);
        telechargement.surProgres([&telechargement](qint64 recus, qint64) {
            if (recus >= 1000)
                telechargement.annuler();
        });
        const Issue issue = executer(telechargement);
        QVERIFY(!issue.reussi);
        QCOMPARE(issue.genre, GenreErreur::Annulee);
        QVERIFY(QDir(m_racine->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    // A peer that falls silent mid-body fails the transfer after the inactivity limit; what
    // came stays for the next attempt.
    void silenceGardePourReprendre()
    {
        const QByteArray corps = octets(taille);
        m_brut->jouer(coupeA1500(corps, {"ETag: \"v1\""}), false);
        const QString final = chemin(QStringLiteral("fichier.bin"));
        TelechargementFichier telechargement(*m_http, m_brut->url(QStringLiteral("/fichier.bin")), final);
        const Issue issue = executer(telechargement);
        QCOMPARE(issue.genre, GenreErreur::Reseau);
        QCOMPARE(QFileInfo(TelechargementFichier::cheminTemporaire(final)).size(), 1500);
    }

private:
    QString chemin(const QString &relatif) const { return m_racine->filePath(relatif); }

    ContenuServi m_contenu;
    std::unique_ptr<QTemporaryDir> m_racine;
    std::unique_ptr<ServeurHttpBrut> m_brut;
    std::unique_ptr<QNetworkAccessManager> m_reseau;
    std::unique_ptr<HttpClient> m_http;
};

QTEST_GUILESS_MAIN(TstTelechargementFichier)
#include "tst_telechargementfichier.moc"
