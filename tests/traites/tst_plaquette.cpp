// The picture of the day against a scripted loopback server that counts requests: which
// picture for which day, one download per day, and a failed or bogus answer that keeps
// yesterday's picture and preferences.
#include "FichiersDeTest.h"
#include "ServeurHttpBrut.h"
#include "TestEnvironment.h"

#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "services/PlaquetteService.h"
#include "services/http/HttpClient.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJSEngine>
#include <QNetworkAccessManager>
#include <QTest>

using namespace std::chrono_literals;
using FichiersDeTest::lire;

namespace {
// Encodes a plain 64 by 40 picture in memory. Each test gives its pictures different colours, so
// comparing bytes is enough to tell which one ended up on disk.
QByteArray jpeg(QColor couleur)
{
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(couleur);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "JPEG");
    return octets;
}

// A script of one step: headers that announce exactly the size of the body, followed by the body.
// The timeout row of echec_data builds its step by hand because it needs a size that does not
// match.
QList<ServeurHttpBrut::Etape> reponse(int statut, const QByteArray &type, const QByteArray &corps)
{
    return {{ServeurHttpBrut::entetes(statut, type, corps.size()) + corps, 0}};
}

QDateTime midi(QDate jour)
{
    return QDateTime(jour, QTime(12, 0));
}
} // namespace

class TstPlaquette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The server starts first because the client's base URL comes from it. Both serve the whole
    // suite, so the list of requests keeps growing from test to test and the tests compare it with
    // a count taken beforehand.
    void initTestCase()
    {
        QVERIFY(m_serveur.demarrer());
        m_http = std::make_unique<HttpClient>(m_reseau, m_serveur.url(QString()));
    }

    // Every test and every data row starts on 10 January at noon with an empty installation, so
    // nothing is stored yet. The 300 ms limit keeps the timeout row of echec_data short.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_horloge.regler(midi(QDate(2026, 1, 10)));
        m_service = std::make_unique<PlaquetteService>(*m_http, m_env->preferences(), m_env->paths().dataDir(),
                                                       m_horloge, 300ms);
        // The server outlives each test, so the script left by the previous one has to be replaced
        // here.
        m_serveur.jouer(reponse(200, "image/jpeg", m_hier));
    }

    void cleanup()
    {
        // The service was built on the environment's preferences and data directory, so it goes
        // before them.
        m_service.reset();
        m_env.reset();
    }

    // Day 1 on 1 January, then one per calendar day, back to 1 on the 122nd day of the year.
    void adresse_data()
    {
        // The expected numbers follow ((day of the year - 1) mod 121) + 1. 1 May 2026 is day 121
        // and gives 121; 2 May is day 122 and gives 1; 31 December 2028 is day 366, and 365 mod
        // 121 is 2, which gives 3.
        QTest::addColumn<QDateTime>("maintenant");
        QTest::addColumn<QByteArray>("chemin");
        QTest::newRow("1er janvier, minuit")
            << QDateTime(QDate(2026, 1, 1), QTime(0, 0)) << QByteArray("plaquette_001.jpg");
        QTest::newRow("10 janvier") << midi(QDate(2026, 1, 10)) << QByteArray("plaquette_010.jpg");
        QTest::newRow("121e jour") << midi(QDate(2026, 5, 1)) << QByteArray("plaquette_121.jpg");
        QTest::newRow("122e jour") << midi(QDate(2026, 5, 2)) << QByteArray("plaquette_001.jpg");
        QTest::newRow("31 décembre bissextile, 366e jour")
            << QDateTime(QDate(2028, 12, 31), QTime(23, 59)) << QByteArray("plaquette_003.jpg");
    }

    void adresse()
    {
        QFETCH(QDateTime, maintenant);
        QFETCH(QByteArray, chemin);
        // The service already exists when the clock moves, so it has to read the date at each call
        // and not when it is built.
        m_horloge.regler(maintenant);
        QVERIFY(AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync()));
        // Only the request line is compared, up to the first line break; the headers that follow
        // do not matter here.
        QCOMPARE(m_serveur.requetes().last().left(m_serveur.requetes().last().indexOf("\r\n")),
                 "GET /plaquettes/" + chemin + " HTTP/1.1");
    }

    // Downloaded once a day into the data directory; again when the file has gone and on the next day.
    void uneFoisParJour()
    {
        const QString fichier = QDir(m_env->paths().dataDir()).filePath(QStringLiteral("plaquette_jour.jpg"));
        const qsizetype avant = m_serveur.requetes().size();
        QCOMPARE(AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync()), std::optional<QString>(fichier));
        QCOMPARE(m_serveur.requetes().size(), avant + 1);
        QCOMPARE(lire(fichier), m_hier);
        QVERIFY(!QFile::exists(fichier + QStringLiteral(".tmp")));
        QCOMPARE(m_env->preferences().getDateDernierePlaquette(), std::optional<QString>(QStringLiteral("2026-01-10")));
        QCOMPARE(m_env->preferences().getCheminImagePlaquette(), std::optional<QString>(fichier));

        // Two more calls on the same date, the second one second before midnight, must send no
        // request.
        QCOMPARE(AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync()), std::optional<QString>(fichier));
        m_horloge.regler(QDateTime(QDate(2026, 1, 10), QTime(23, 59, 59)));
        QCOMPARE(AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync()), std::optional<QString>(fichier));
        QCOMPARE(m_serveur.requetes().size(), avant + 1);

        // The preferences still say 2026-01-10 at this point: the stored date alone must not pass
        // for a picture when its file is missing.
        QVERIFY(QFile::remove(fichier));
        QCOMPARE(AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync()), std::optional<QString>(fichier));
        QCOMPARE(m_serveur.requetes().size(), avant + 2);
        QCOMPARE(lire(fichier), m_hier);

        const QByteArray aujourdhui = jpeg(Qt::darkGreen);
        m_serveur.jouer(reponse(200, "image/jpeg", aujourdhui));
        // Two seconds after the previous clock setting, but on another date: what counts is the
        // calendar day, not 24 hours elapsed.
        m_horloge.regler(QDateTime(QDate(2026, 1, 11), QTime(0, 0, 1)));
        QCOMPARE(AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync()), std::optional<QString>(fichier));
        QCOMPARE(m_serveur.requetes().size(), avant + 3);
        QCOMPARE(lire(fichier), aujourdhui);
        QCOMPARE(m_env->preferences().getDateDernierePlaquette(), std::optional<QString>(QStringLiteral("2026-01-11")));
    }

    // Any failed or bogus answer keeps yesterday's picture, its path and both preferences,
    // and the next call tries again. An error page sent with status 200 is no picture.
    void echec_data()
    {
        QTest::addColumn<QList<ServeurHttpBrut::Etape>>("script");
        QTest::addColumn<bool>("fermer");
        QTest::newRow("404") << reponse(404, "image/jpeg", jpeg(Qt::red)) << true;
        QTest::newRow("500") << reponse(500, "text/plain", "erreur") << true;
        QTest::newRow("page HTML en 200")
            << reponse(200, "text/html", "<!DOCTYPE html><html><body>Maintenance</body></html>") << true;
        QTest::newRow("page HTML annoncée en JPEG")
            << reponse(200, "image/jpeg", "<html><body>Not found</body></html>") << true;
        QTest::newRow("corps vide") << reponse(200, "image/jpeg", QByteArray()) << true;
        // Four bytes start like a JPEG but hold no picture, so looking at the first bytes would
        // not be enough to refuse this answer.
        QTest::newRow("JPEG tronqué à l'en-tête") << reponse(200, "image/jpeg", jpeg(Qt::red).left(4)) << true;
        // The headers announce 5000 bytes, at most 100 follow and the connection is left open, so
        // only the service's 300 ms limit can end the wait.
        QTest::newRow("délai dépassé") << QList<ServeurHttpBrut::Etape>{{ServeurHttpBrut::entetes(200, "image/jpeg",
                                                                                                  5000) +
                                                                             jpeg(Qt::red).left(100),
                                                                         0}}
                                       << false;
    }

    void echec()
    {
        QFETCH(QList<ServeurHttpBrut::Etape>, script);
        QFETCH(bool, fermer);
        // This first call still gets the good answer set in init, which gives the failure
        // something to preserve.
        const auto hier = AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync());
        QVERIFY(hier);

        m_horloge.regler(midi(QDate(2026, 1, 11)));
        m_serveur.jouer(script, fermer);
        const qsizetype avant = m_serveur.requetes().size();
        QCOMPARE(AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync()), hier);
        // The second call must send its own request, hence the count of two: a failure must not
        // mark 11 January as done.
        QCOMPARE(AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync()), hier);
        QCOMPARE(m_serveur.requetes().size(), avant + 2);
        QCOMPARE(lire(*hier), m_hier);
        QVERIFY(!QFile::exists(*hier + QStringLiteral(".tmp")));
        QCOMPARE(m_env->preferences().getDateDernierePlaquette(), std::optional<QString>(QStringLiteral("2026-01-10")));
        QCOMPARE(m_env->preferences().getCheminImagePlaquette(), hier);
    }

    // A picture is read up to its figure: one byte more (here trailing bytes after a valid
    // JPEG) and it is no download; yesterday's stays.
    void imageBornee_data()
    {
        QTest::addColumn<qint64>("taille");
        QTest::addColumn<bool>("remplacee");
        QTest::newRow("au plus juste") << LimitesCorps::image << true;
        QTest::newRow("un octet de trop") << LimitesCorps::image + 1 << false;
    }

    void imageBornee()
    {
        QFETCH(qint64, taille);
        QFETCH(bool, remplacee);
        // The first service stores the picture of 10 January; the second one below works on the
        // same preferences and directory and so finds it there.
        const auto hier = AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync());
        QVERIFY(hier);
        // Ten megabytes on a loaded machine: a limit of its own, far from the one under test.
        PlaquetteService service(*m_http, m_env->preferences(), m_env->paths().dataDir(), m_horloge, 30s);
        m_horloge.regler(midi(QDate(2026, 1, 11)));
        // Padding after the end of the JPEG leaves it decodable, so the two rows differ by one
        // byte of length and not by the validity of the picture.
        const QByteArray grande = ServeurHttpBrut::rembourre(jpeg(Qt::darkBlue), taille, '\0');
        m_serveur.jouer(reponse(200, "image/jpeg", grande));
        // The path is the same whether the picture was replaced or kept, since the file name is
        // fixed. Only the bytes and the stored date below tell the two cases apart.
        QCOMPARE(AttenteSynchrone::attendre(service.obtenirImageDuJourAsync()), hier);
        QCOMPARE(lire(*hier) == grande, remplacee);
        QCOMPARE(m_env->preferences().getDateDernierePlaquette(),
                 std::optional<QString>(remplacee ? QStringLiteral("2026-01-11") : QStringLiteral("2026-01-10")));
    }

    // Without any earlier picture a failure gives nothing and stores nothing; the QML form's
    // value is "" for nothing and the path otherwise.
    void sansImage()
    {
        m_serveur.jouer(reponse(404, "text/plain", "absent"));
        QCOMPARE(AttenteSynchrone::attendre(m_service->obtenirImageDuJourAsync()), std::nullopt);
        QCOMPARE(m_env->preferences().getDateDernierePlaquette(), std::nullopt);
        QCOMPARE(m_env->preferences().getCheminImagePlaquette(), std::nullopt);

        QJSEngine moteur;
        // The callback keeps only results whose ok is true. The array is a global of this engine,
        // which lets the later evaluations read it.
        const QJSValue noter =
            moteur.evaluate(QStringLiteral("var chemins = []; (function(r) { if (r.ok) chemins.push(r.valeur) })"));
        m_service->obtenirImageDuJour().then(noter);
        // The length reaches 1 even though the download failed, so for QML having no picture is a
        // successful result with an empty value, not an error.
        QTRY_COMPARE(moteur.evaluate(QStringLiteral("chemins.length")).toInt(), 1);
        QCOMPARE(moteur.evaluate(QStringLiteral("chemins[0]")).toString(), QString());

        // Still the same day: as the failure stored no date, this call downloads.
        m_serveur.jouer(reponse(200, "image/jpeg", m_hier));
        m_service->obtenirImageDuJour().then(noter);
        QTRY_COMPARE(moteur.evaluate(QStringLiteral("chemins.length")).toInt(), 2);
        QCOMPARE(moteur.evaluate(QStringLiteral("chemins[1]")).toString(), m_service->cheminImage());
    }

private:
    // Members are destroyed in reverse order, so the client goes before the network manager it was
    // built on. Keep that order when adding a member.
    ServeurHttpBrut m_serveur;
    QNetworkAccessManager m_reseau;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<TestEnvironment> m_env;
    // The date is invalid until init sets it, before the service is built.
    HorlogeFixe m_horloge{QDateTime()};
    std::unique_ptr<PlaquetteService> m_service;
    const QByteArray m_hier = jpeg(QColor(40, 90, 160));
};

QTEST_MAIN(TstPlaquette)
#include "tst_plaquette.moc"
