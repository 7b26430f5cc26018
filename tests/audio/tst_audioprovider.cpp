// The chapter audio state on real parts: the download store against the reference content
// server (or a scripted one that trickles or is not there), real Opus files, and libmpv
// playing them to its null output in real time; the desktop's media controls over a private
// session bus.
#include "BusDeSessionPrive.h"
#include "ContenuServi.h"
#include "FichiersDeTest.h"
#include "FichiersOpus.h"
#include "ServeurHttpBrut.h"

#include "core/utils/AttenteSynchrone.h"
#include "data/preferences/PreferencesService.h"
#include "platform/mpris/ServiceMpris.h"
#include "providers/AudioProvider.h"
#include "services/audio/MinutageVersets.h"
#include "services/audio/TelechargementAudioService.h"
#include "services/http/HttpClient.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace std::chrono_literals;
using Statut = AudioProvider::StatutAudio;
using Minuterie = AudioProvider::MinuterieSommeil;
using FichiersDeTest::ecrire;
using FichiersDeTest::lire;

namespace {
const QString langueFr = QStringLiteral("fr");
const QString livreJn = QStringLiteral("jn");

// Lengths of the fixtures, and how far a reported length may stray from them.
constexpr qint64 courtMs = 1200;
constexpr qint64 moyenMs = 2000;
constexpr qint64 longMs = 5000;
constexpr qint64 marge = 100;

// Waits for playing and for the ends of files, which take real time.
constexpr int attente = 10000;

// Everything one provider stands on; `audio` can go before the rest.
struct Banc
{
    Banc(const QUrl &serveur, const QString &racine)
        : http(reseau, serveur, 5s),
          telechargements(http, racine + QStringLiteral("/audio")),
          preferences(racine + QStringLiteral("/preferences.ini")),
          audio(std::make_unique<AudioProvider>(telechargements, preferences,
                                                LecteurAudio::Options{QStringLiteral("null")}))
    {
        audio->setSourceBible(sourceBible());
    }

    // A French Bible ending with Luke (24 chapters) then John (21), six verses a chapter.
    static AudioProvider::SourceBible sourceBible()
    {
        AudioProvider::SourceBible source;
        source.livres = [](QString) -> QCoro::Task<QList<Livre>> {
            co_return QList<Livre>{{.id = 42,
                                    .nom = QStringLiteral("Luc"),
                                    .abreviation = QStringLiteral("lc"),
                                    .testament = QStringLiteral("NT"),
                                    .ordre = 42,
                                    .nbChapitres = 24},
                                   {.id = 43,
                                    .nom = QStringLiteral("Jean"),
                                    .abreviation = QStringLiteral("jn"),
                                    .testament = QStringLiteral("NT"),
                                    .ordre = 43,
                                    .nbChapitres = 21}};
        };
        source.versets = [](QString, int, int) -> QCoro::Task<QList<int>> { co_return QList<int>{1, 2, 3, 4, 5, 6}; };
        source.nom = [](const QString &) { return QStringLiteral("Louis Segond 1910"); };
        return source;
    }

    QNetworkAccessManager reseau;
    HttpClient http;
    TelechargementAudioService telechargements;
    PreferencesService preferences;
    std::unique_ptr<AudioProvider> audio;
};

// A task run to its end while the test goes on; true once it ended.
std::shared_ptr<bool> lancer(QCoro::Task<> tache)
{
    auto finie = std::make_shared<bool>(false);
    [](QCoro::Task<> enCours, std::shared_ptr<bool> fin) -> QCoro::Task<> {
        co_await enCours;
        *fin = true;
    }(std::move(tache), finie);
    return finie;
}

bool copier(const QString &source, const QString &cible)
{
    QDir().mkpath(QFileInfo(cible).absolutePath());
    QFile::remove(cible);
    return QFile::copy(source, cible);
}

bool proche(qint64 valeur, qint64 attendue)
{
    return std::abs(valeur - attendue) <= marge;
}

// What the provider said at each of its notifications.
struct Releve
{
    int chapitre = 0;
    Statut statut = Statut::Inactif;
    double progression = 0;
    qint64 position = 0;
};

std::shared_ptr<const QList<Releve>> relever(AudioProvider &audio)
{
    auto releves = std::make_shared<QList<Releve>>();
    QObject::connect(&audio, &AudioProvider::changed, &audio, [&audio, releves] {
        releves->append({audio.chapitreActif(), audio.statut(), audio.progressionTelechargement(), audio.position()});
    });
    return releves;
}

// Waits for the answer of a D-Bus call without blocking the thread that serves it.
QDBusMessage appeler(QDBusConnection client, const QString &interface, const QString &methode,
                     const QVariantList &arguments = {})
{
    QDBusMessage appel =
        QDBusMessage::createMethodCall(ServiceMpris::nomService, ServiceMpris::chemin, interface, methode);
    appel.setArguments(arguments);
    QDBusPendingCallWatcher attenteReponse(client.asyncCall(appel, 5000));
    QSignalSpy fini(&attenteReponse, &QDBusPendingCallWatcher::finished);
    if (!attenteReponse.isFinished())
        fini.wait(6000);
    return attenteReponse.reply();
}

QVariant proprieteLecteur(QDBusConnection client, const QString &nom)
{
    const QDBusMessage reponse = appeler(client, QStringLiteral("org.freedesktop.DBus.Properties"),
                                         QStringLiteral("Get"), {ServiceMpris::interfaceLecteur, nom});
    if (reponse.type() != QDBusMessage::ReplyMessage)
        return {};
    QVariant valeur = reponse.arguments().value(0).value<QDBusVariant>().variant();
    if (valeur.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QVariantMap>(valeur.value<QDBusArgument>());
    return valeur;
}
} // namespace

// The PlaybackStatus values announced by the player's PropertiesChanged signals.
class EcouteurMpris : public QObject
{
    Q_OBJECT

public:
    QStringList statuts;

public Q_SLOTS:
    void proprietesChangees(const QString &, const QVariantMap &changees, const QStringList &)
    {
        if (changees.contains(QStringLiteral("PlaybackStatus")))
            statuts << changees.value(QStringLiteral("PlaybackStatus")).toString();
    }
};

class TstAudioProvider : public QObject
{
    Q_OBJECT

    ContenuServi m_contenu;
    QTemporaryDir m_fixtures;
    QString m_court;
    QString m_moyen;
    QString m_long;
    std::unique_ptr<QTemporaryDir> m_racine;
    std::unique_ptr<Banc> m_banc;

    AudioProvider &audio() { return *m_banc->audio; }
    QString racine() const { return m_racine->path(); }
    // The chapter's file on the device, and the one the content server serves.
    QString surLAppareil(int chapitre) const { return racine() + QStringLiteral("/audio/fr/jn/%1.opus").arg(chapitre); }
    QString surLeServeur(int chapitre) const
    {
        return m_contenu.chemin(QStringLiteral("audio/fr/jn/%1.opus").arg(chapitre));
    }
    void ouvrir(int chapitre)
    {
        audio().ouvrirChapitre(langueFr, livreJn, chapitre, QStringLiteral("Jean %1").arg(chapitre));
    }
    void nouveauBanc(const QUrl &serveur) { m_banc = std::make_unique<Banc>(serveur, racine()); }
    // The chapter's verse timings beside its audio, on the device.
    bool minuter(int chapitre, const MinutageVersets &minutage) const
    {
        return ecrire(racine() + QStringLiteral("/audio/fr/jn/%1.json").arg(chapitre), minutage.versJson());
    }
    // The long fixture's timings: a verse a second, verse 3 not timed.
    static MinutageVersets minutageLong()
    {
        return MinutageVersets({{1, 0ms}, {2, 1000ms}, {4, 2000ms}, {5, 3000ms}, {6, 4000ms}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_contenu.demarrer(), qPrintable(m_contenu.erreurs()));
        QVERIFY(m_fixtures.isValid());
        m_court = m_fixtures.filePath(QStringLiteral("court.opus"));
        m_moyen = m_fixtures.filePath(QStringLiteral("moyen.opus"));
        QVERIFY(FichiersOpus::creer(m_court, std::chrono::milliseconds(courtMs)));
        QVERIFY(FichiersOpus::creer(m_moyen, std::chrono::milliseconds(moyenMs)));
        m_long = m_fixtures.filePath(QStringLiteral("long.opus"));
        QVERIFY(FichiersOpus::creer(m_long, std::chrono::milliseconds(longMs)));
    }

    void init()
    {
        QVERIFY(QDir(m_contenu.chemin(QStringLiteral("audio"))).removeRecursively());
        m_racine = std::make_unique<QTemporaryDir>();
        QVERIFY(m_racine->isValid());
        nouveauBanc(m_contenu.baseUrl());
    }

    void cleanup()
    {
        m_banc.reset();
        m_racine.reset();
    }

    // Never downloaded: the download with its progress, then playing; pressing again pauses,
    // and again resumes.
    void telechargementPuisLectureEtBascule()
    {
        QVERIFY(copier(m_moyen, surLeServeur(1)));
        const auto releves = relever(audio());
        ouvrir(1);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QVERIFY(audio().estChapitreActif(langueFr, livreJn, 1));
        QCOMPARE(audio().titreActif(), QStringLiteral("Jean 1"));
        QCOMPARE(lire(surLAppareil(1)), lire(m_moyen));

        // Downloading first, from 0 up to the whole file, then playing; nothing else between.
        QList<double> progressions;
        QList<Statut> statuts;
        for (const Releve &releve : *releves) {
            QCOMPARE(releve.chapitre, 1);
            if (statuts.isEmpty() || statuts.constLast() != releve.statut)
                statuts << releve.statut;
            if (releve.statut == Statut::Telechargement)
                progressions << releve.progression;
        }
        QCOMPARE(statuts, (QList<Statut>{Statut::Telechargement, Statut::Lecture}));
        QVERIFY(progressions.size() >= 2);
        QCOMPARE(progressions.constFirst(), 0.0);
        QCOMPARE(progressions.constLast(), 1.0);
        QVERIFY(std::is_sorted(progressions.cbegin(), progressions.cend()));

        QTRY_VERIFY_WITH_TIMEOUT(proche(audio().duree(), moyenMs), attente);
        QTRY_VERIFY_WITH_TIMEOUT(audio().position() > 0, attente);

        ouvrir(1);
        QTRY_COMPARE(audio().statut(), Statut::Pause);
        QVERIFY(!audio().lecteur().enLecture());
        ouvrir(1);
        QTRY_COMPARE(audio().statut(), Statut::Lecture);
        QVERIFY(audio().lecteur().enLecture());
        QVERIFY(audio().estChapitreActif(langueFr, livreJn, 1));
    }

    // No file on the server, or no server at all: an error; once the file is there, pressing
    // again downloads and plays it.
    void echecPuisNouvelEssai_data()
    {
        QTest::addColumn<bool>("serveurArrete");
        QTest::newRow("404") << false;
        QTest::newRow("serveur arrêté") << true;
    }

    void echecPuisNouvelEssai()
    {
        QFETCH(bool, serveurArrete);
        // A port nobody listens on, for a server that is not there yet.
        QTcpServer reserve;
        QVERIFY(reserve.listen(QHostAddress::LocalHost, 0));
        const quint16 port = reserve.serverPort();
        reserve.close();
        ContentServerProcess plusTard;
        if (serveurArrete) {
            QVERIFY(copier(m_court, surLeServeur(2)));
            nouveauBanc(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
        }

        ouvrir(2);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Erreur, attente);
        QVERIFY(audio().estChapitreActif(langueFr, livreJn, 2));
        QVERIFY(!QFile::exists(surLAppareil(2)));

        if (serveurArrete)
            QVERIFY(
                plusTard.start(m_contenu.chemin(QString()), 10000, {QStringLiteral("--port"), QString::number(port)}));
        else
            QVERIFY(copier(m_court, surLeServeur(2)));
        ouvrir(2);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QCOMPARE(lire(surLAppareil(2)), lire(m_court));
        QTRY_VERIFY_WITH_TIMEOUT(proche(audio().duree(), courtMs), attente);
    }

    // Bytes that are not audio download fine and then cannot be played.
    void fichierQuiNEstPasDeLAudio_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("texte") << QByteArray("<html>Not Found</html>\n").repeated(100);
        QTest::newRow("vide") << QByteArray();
    }

    void fichierQuiNEstPasDeLAudio()
    {
        QFETCH(QByteArray, contenu);
        QVERIFY(ecrire(surLeServeur(3), contenu));
        ouvrir(3);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Erreur, attente);
        QVERIFY(audio().estChapitreActif(langueFr, livreJn, 3));
        QVERIFY(!audio().lecteur().enLecture());
        // What was received is not kept as the chapter: once the server has the real file,
        // the next press downloads it and plays.
        QTRY_VERIFY(!QFile::exists(surLAppareil(3)));
        QVERIFY(copier(m_court, surLeServeur(3)));
        ouvrir(3);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
    }

    // Played to its end: ready, back at 0; the top button then restarts it, and so does the
    // mini player's play button.
    void lectureJusquAuBout()
    {
        QVERIFY(copier(m_court, surLAppareil(4)));
        ouvrir(4);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QTRY_VERIFY_WITH_TIMEOUT(audio().position() > 0, attente);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Pret, attente);
        QCOMPARE(audio().position(), qint64(0));
        QVERIFY(audio().estChapitreActif(langueFr, livreJn, 4));
        QVERIFY(proche(audio().duree(), courtMs));

        ouvrir(4);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QTRY_VERIFY_WITH_TIMEOUT(audio().position() > 0, attente);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Pret, attente);

        audio().basculerLecture();
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Pret, attente);
        QCOMPARE(audio().position(), qint64(0));
    }

    // Pressed again the moment playing starts, before the player has told of it: it pauses;
    // and again at once, it plays.
    void basculeAussitot()
    {
        QVERIFY(copier(m_moyen, surLAppareil(11)));
        AttenteSynchrone::attendre(audio().ouvrir(langueFr, livreJn, 11));
        QCOMPARE(audio().statut(), Statut::Lecture);
        ouvrir(11);
        QTRY_COMPARE(audio().statut(), Statut::Pause);
        QVERIFY(!audio().lecteur().enLecture());
        ouvrir(11);
        QTRY_COMPARE(audio().statut(), Statut::Lecture);
        QVERIFY(audio().lecteur().enLecture());
    }

    // Chapter 5 still downloads when chapter 6, already here, is opened: 6 plays, and the end
    // of 5's download neither loads it nor takes the state back.
    void laDerniereDemandeGagne()
    {
        ServeurHttpBrut lent;
        QVERIFY(lent.demarrer());
        const QByteArray corps = lire(m_court);
        lent.jouer({{ServeurHttpBrut::entetes(200, "audio/ogg", corps.size()) + corps.left(corps.size() / 2)},
                    {corps.mid(corps.size() / 2), 600}});
        nouveauBanc(lent.url(QString()));
        QVERIFY(copier(m_moyen, surLAppareil(6)));
        QSignalSpy chargements(&audio().lecteur(), &LecteurAudio::chargementTermine);

        const auto cinqFini = lancer(audio().ouvrir(langueFr, livreJn, 5));
        QTRY_COMPARE(audio().statut(), Statut::Telechargement);
        ouvrir(6);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QVERIFY(audio().estChapitreActif(langueFr, livreJn, 6));
        QTRY_VERIFY_WITH_TIMEOUT(proche(audio().duree(), moyenMs), attente);

        QTRY_VERIFY_WITH_TIMEOUT(*cinqFini, attente);
        QCOMPARE(lire(surLAppareil(5)), corps);
        QCOMPARE(audio().statut(), Statut::Lecture);
        QVERIFY(audio().estChapitreActif(langueFr, livreJn, 6));
        QVERIFY(proche(audio().duree(), moyenMs));
        QVERIFY(proche(audio().lecteur().duree().value_or(0ms).count(), moyenMs));
        QCOMPARE(chargements.count(), 1);
    }

    // Chapter 4 opened while chapter 3 plays: 3 goes on while 4 downloads, but its state and
    // positions, its end included, are not 4's; then 4 plays.
    void chapitreSuivantPendantLaLecture()
    {
        ServeurHttpBrut lent;
        QVERIFY(lent.demarrer());
        const QByteArray corps = lire(m_moyen);
        lent.jouer({{ServeurHttpBrut::entetes(200, "audio/ogg", corps.size()) + corps.left(corps.size() / 2)},
                    {corps.mid(corps.size() / 2), 2000}});
        nouveauBanc(lent.url(QString()));
        QVERIFY(copier(m_court, surLAppareil(3)));
        ouvrir(3);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QTRY_VERIFY_WITH_TIMEOUT(audio().position() > 0, attente);

        const auto releves = relever(audio());
        ouvrir(4);
        QTRY_COMPARE(audio().statut(), Statut::Telechargement);
        QCOMPARE(audio().position(), qint64(0));
        QVERIFY(audio().lecteur().enLecture());
        // Chapter 3 plays on, to its end, while 4 is on its way.
        audio().seek(courtMs - 300);
        QTRY_COMPARE_WITH_TIMEOUT(audio().lecteur().traitement(), TraitementAudio::Termine, attente);
        QCOMPARE(audio().statut(), Statut::Telechargement);
        QCOMPARE(audio().position(), qint64(0));

        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QVERIFY(audio().estChapitreActif(langueFr, livreJn, 4));
        QTRY_VERIFY_WITH_TIMEOUT(proche(audio().duree(), moyenMs), attente);
        for (const Releve &releve : *releves) {
            QCOMPARE(releve.chapitre, 4);
            if (releve.statut == Statut::Lecture)
                break;
            QCOMPARE(releve.statut, Statut::Telechargement);
            QCOMPARE(releve.position, qint64(0));
        }
    }

    void arreter()
    {
        QVERIFY(copier(m_moyen, surLAppareil(7)));
        ouvrir(7);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        audio().arreter();
        QCOMPARE(audio().statut(), Statut::Inactif);
        QCOMPARE(audio().chapitreActif(), 0);
        QCOMPARE(audio().langueActive(), QString());
        QCOMPARE(audio().livreActif(), QString());
        QVERIFY(!audio().estChapitreActif(langueFr, livreJn, 7));
        QTRY_COMPARE(audio().lecteur().traitement(), TraitementAudio::Inactif);
        QVERIFY(!audio().lecteur().enLecture());
        QCOMPARE(audio().statut(), Statut::Inactif);
    }

    // A speed is clamped to what the player offers and kept for the next run; so is one found
    // in the preferences file.
    void vitesse_data()
    {
        QTest::addColumn<double>("demandee");
        QTest::addColumn<double>("gardee");
        QTest::newRow("1.5") << 1.5 << 1.5;
        QTest::newRow("0.75") << 0.75 << 0.75;
        QTest::newRow("2") << 2.0 << 2.0;
        QTest::newRow("trop vite") << 3.0 << 2.0;
        QTest::newRow("trop lent") << 0.5 << 0.75;
        QTest::newRow("zéro") << 0.0 << 0.75;
        QTest::newRow("négative") << -1.0 << 0.75;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 1.0;
        QTest::newRow("infinie") << std::numeric_limits<double>::infinity() << 1.0;
    }

    void vitesse()
    {
        QFETCH(double, demandee);
        QFETCH(double, gardee);
        QSignalSpy changements(&audio(), &AudioProvider::vitesseChanged);
        audio().changerVitesse(demandee);
        QCOMPARE(audio().vitesse(), gardee);
        QCOMPARE(changements.count(), gardee == 1.0 ? 0 : 1);

        m_banc.reset();
        nouveauBanc(m_contenu.baseUrl());
        QCOMPARE(audio().vitesse(), gardee);

        // Written to the file by hand (or by another version).
        m_banc->preferences.setVitesseAudio(demandee);
        m_banc.reset();
        nouveauBanc(m_contenu.baseUrl());
        QCOMPARE(audio().vitesse(), gardee);
    }

    void minuterie()
    {
        QSignalSpy changements(&audio(), &AudioProvider::minuterieChanged);
        audio().reglerMinuterie(Minuterie::Minutes15);
        QCOMPARE(audio().minuterie(), Minuterie::Minutes15);
        QVERIFY(audio().minuterieRestante() > 0);
        // Never more than was chosen.
        QVERIFY2(audio().minuterieRestante() <= 15 * 60 * 1000,
                 qPrintable(QString::number(audio().minuterieRestante())));
        QCOMPARE(changements.count(), 1);
        audio().arreter();
        QCOMPARE(audio().minuterie(), Minuterie::Aucune);
        QCOMPARE(audio().minuterieRestante(), qint64(0));

        // "End of the chapter" has no countdown, and is spent when the chapter ends.
        QVERIFY(copier(m_court, surLAppareil(8)));
        ouvrir(8);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        audio().reglerMinuterie(Minuterie::FinChapitre);
        QCOMPARE(audio().minuterieRestante(), qint64(0));
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Pret, attente);
        QCOMPARE(audio().minuterie(), Minuterie::Aucune);

        // A timed sleep pauses the chapter when it runs out.
        ouvrir(8);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        audio().reglerMinuterie(Minuterie::Minutes30);
        audio().expirerMinuterie();
        QTRY_COMPARE(audio().statut(), Statut::Pause);
        QCOMPARE(audio().minuterie(), Minuterie::Aucune);
        QCOMPARE(audio().minuterieRestante(), qint64(0));
    }

    void formatDuree_data()
    {
        QTest::addColumn<qint64>("millisecondes");
        QTest::addColumn<QString>("texte");
        QTest::newRow("zéro") << qint64(0) << "00:00";
        QTest::newRow("3 min 7 s") << qint64((3 * 60 + 7) * 1000) << "03:07";
        QTest::newRow("fraction de seconde") << qint64(999) << "00:00";
        QTest::newRow("59:59") << qint64((59 * 60 + 59) * 1000 + 999) << "59:59";
        QTest::newRow("1 h 02 min 05 s") << qint64((3600 + 2 * 60 + 5) * 1000) << "1:02:05";
        QTest::newRow("75 min 30 s") << qint64((75 * 60 + 30) * 1000) << "1:15:30";
        QTest::newRow("négative") << qint64(-5000) << "00:00";
    }

    void formatDuree()
    {
        QFETCH(qint64, millisecondes);
        QFETCH(QString, texte);
        QCOMPARE(AudioProvider::formatDuree(millisecondes), texte);
    }

    // Each verse is marked as the position passes its start, and the mark goes when the
    // audio pauses, stops or ends.
    void versetEntenduSuitLaPosition()
    {
        QVERIFY(copier(m_long, surLAppareil(11)));
        QVERIFY(minuter(11, minutageLong()));
        QList<int> marques;
        connect(&audio(), &AudioProvider::versetEntenduChanged, this,
                [this, &marques] { marques.append(audio().versetEntendu()); });
        ouvrir(11);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QVERIFY(audio().aMinutage());
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Pret, attente);
        QCOMPARE(marques, (QList<int>{1, 2, 4, 5, 6, 0}));

        marques.clear();
        ouvrir(11);
        QTRY_COMPARE_WITH_TIMEOUT(audio().versetEntendu(), 2, attente);
        audio().basculerLecture();
        QTRY_COMPARE(audio().statut(), Statut::Pause);
        QCOMPARE(audio().versetEntendu(), 0);
        audio().basculerLecture();
        QTRY_VERIFY(audio().versetEntendu() >= 2);
        audio().arreter();
        QCOMPARE(audio().versetEntendu(), 0);
        disconnect(&audio(), nullptr, this, nullptr);
    }

    // Timings that do not fit the chapter are not used: playing goes on as without them.
    void minutageQuiNeConvientPas_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("a verse the chapter lacks") << MinutageVersets({{1, 0ms}, {7, 1000ms}}).versJson();
        QTest::newRow("a start after the end") << MinutageVersets({{1, 0ms}, {2, 9000ms}}).versJson();
        QTest::newRow("not timings") << QByteArray("{\"version\": 1, \"versets\": 3}");
    }

    void minutageQuiNeConvientPas()
    {
        QFETCH(QByteArray, contenu);
        QVERIFY(copier(m_moyen, surLAppareil(12)));
        QVERIFY(ecrire(racine() + QStringLiteral("/audio/fr/jn/12.json"), contenu));
        ouvrir(12);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QVERIFY(!audio().aMinutage());
        QTRY_VERIFY_WITH_TIMEOUT(audio().position() > 0, attente);
        QCOMPARE(audio().versetEntendu(), 0);
    }

    // "Listen from here" starts at the verse, not near it: the first position the player
    // reports is within 100 ms of the verse's start. From a chapter to download, one on the
    // device, and the chapter already playing.
    void ecouterAPartirDUnVerset_data()
    {
        QTest::addColumn<QString>("depart");
        QTest::newRow("downloaded first") << "serveur";
        QTest::newRow("on the device") << "appareil";
        QTest::newRow("already playing") << "en lecture";
    }

    void ecouterAPartirDUnVerset()
    {
        QFETCH(QString, depart);
        if (depart == QLatin1String("serveur")) {
            QVERIFY(copier(m_long, surLeServeur(13)));
            QVERIFY(ecrire(m_contenu.chemin(QStringLiteral("audio/fr/jn/13.json")), minutageLong().versJson()));
        } else {
            QVERIFY(copier(m_long, surLAppareil(13)));
            QVERIFY(minuter(13, minutageLong()));
        }
        if (depart == QLatin1String("en lecture")) {
            ouvrir(13);
            QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
            QTRY_VERIFY_WITH_TIMEOUT(audio().position() > 0, attente);
        }
        QList<qint64> positions;
        connect(&audio().lecteur(), &LecteurAudio::positionChangee, this,
                [&positions](std::chrono::milliseconds position) { positions.append(position.count()); });
        audio().ecouterAPartirDe(langueFr, livreJn, 13, 5, QStringLiteral("Jean 13"));
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QTRY_VERIFY_WITH_TIMEOUT(audio().position() >= 3100, attente);
        disconnect(&audio().lecteur(), nullptr, this, nullptr);
        // Reported since the request: before the seek (0 on a load, or where it played),
        // then from the verse on.
        const auto apres = std::find_if(positions.cbegin(), positions.cend(), [](qint64 p) { return p >= 2500; });
        QVERIFY2(apres != positions.cend(), qPrintable(QString::number(positions.size())));
        QVERIFY2(std::abs(*apres - 3000) <= 100, qPrintable(QString::number(*apres)));
        QCOMPARE(audio().versetEntendu(), 5);
        if (depart == QLatin1String("serveur"))
            QVERIFY(QFileInfo::exists(racine() + QStringLiteral("/audio/fr/jn/13.json")));
    }

    // With the setting on, the end of a chapter goes on into the next one, which the reading
    // follows; not at the end of the Bible, not with the sleep timer set to the chapter's end,
    // and never with the setting off.
    void enchainement_data()
    {
        QTest::addColumn<bool>("reglage");
        QTest::addColumn<bool>("minuterieFinChapitre");
        QTest::addColumn<int>("premier");
        QTest::addColumn<int>("attendu");
        QTest::newRow("off") << false << false << 19 << 19;
        QTest::newRow("on") << true << false << 19 << 20;
        QTest::newRow("on, sleep at the chapter's end") << true << true << 19 << 19;
        QTest::newRow("on, the Bible's last chapter") << true << false << 21 << 21;
    }

    void enchainement()
    {
        QFETCH(bool, reglage);
        QFETCH(bool, minuterieFinChapitre);
        QFETCH(int, premier);
        QFETCH(int, attendu);
        for (int chapitre = 19; chapitre <= 21; ++chapitre)
            QVERIFY(copier(m_court, surLAppareil(chapitre)));
        audio().setEnchainerChapitres(reglage);
        QCOMPARE(m_banc->preferences.getEnchainerChapitres(), reglage);
        QSignalSpy suivis(&audio(), &AudioProvider::chapitreSuivi);
        ouvrir(premier);
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        if (minuterieFinChapitre)
            audio().reglerMinuterie(Minuterie::FinChapitre);
        if (attendu == premier) {
            // Not going on is decided as the chapter ends: nothing follows it.
            QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Pret, 3 * attente);
            QCOMPARE(audio().chapitreActif(), premier);
            QCOMPARE(suivis.count(), 0);
            return;
        }
        // Chapter 19 goes on into 20, and 20 into 21, the last: nothing after it.
        QTRY_VERIFY_WITH_TIMEOUT(
            suivis.count() == 2 && audio().chapitreActif() == 21 && audio().statut() == Statut::Pret, 3 * attente);
        QCOMPARE(suivis.at(0), (QVariantList{langueFr, livreJn, premier, livreJn, attendu}));
        QCOMPARE(suivis.at(1), (QVariantList{langueFr, livreJn, attendu, livreJn, 21}));
        QCOMPARE(audio().titreActif(), QStringLiteral("Jean 21"));
    }

    // The desktop's play/pause key reaches the playing chapter, and the desktop hears back.
    void controlesMedia()
    {
        BusDeSessionPrive bus;
        QVERIFY2(bus.demarrer(), qPrintable(bus.erreur()));
        ServiceMpris mpris(bus.connecter(QStringLiteral("tst-audio-service")), audio(),
                           QStringLiteral("org.sefalu.Sefalu"), QStringLiteral("Sefalu"));
        QVERIFY(mpris.publier());
        connect(&audio(), &AudioProvider::changed, &mpris, &ServiceMpris::etatChange);
        connect(&audio(), &AudioProvider::vitesseChanged, &mpris, &ServiceMpris::etatChange);
        connect(&audio(), &AudioProvider::volumeChanged, &mpris, &ServiceMpris::etatChange);

        QDBusConnection client = bus.connecter(QStringLiteral("tst-audio-client"));
        EcouteurMpris ecouteur;
        QVERIFY(client.connect(mpris.nomSurLeBus(), ServiceMpris::chemin,
                               QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                               &ecouteur, SLOT(proprietesChangees(QString, QVariantMap, QStringList))));

        QVERIFY(copier(m_moyen, surLAppareil(9)));
        audio().ouvrirChapitre(langueFr, livreJn, 9, QStringLiteral("Jean 9"));
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QTRY_COMPARE(ecouteur.statuts.value(ecouteur.statuts.size() - 1), QStringLiteral("Playing"));

        const QDBusMessage reponse = appeler(client, ServiceMpris::interfaceLecteur, QStringLiteral("PlayPause"));
        QCOMPARE(reponse.type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(audio().statut(), Statut::Pause);
        QTRY_COMPARE(ecouteur.statuts.value(ecouteur.statuts.size() - 1), QStringLiteral("Paused"));
        QCOMPARE(proprieteLecteur(client, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
        const QVariantMap metadonnees = proprieteLecteur(client, QStringLiteral("Metadata")).toMap();
        QCOMPARE(metadonnees.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Jean 9"));
        QCOMPARE(metadonnees.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Louis Segond 1910"));
        QCOMPARE(metadonnees.value(QStringLiteral("xesam:artist")).toStringList(),
                 QStringList{QStringLiteral("Sefalu")});
        QVERIFY(proche(metadonnees.value(QStringLiteral("mpris:length")).toLongLong() / 1000, moyenMs));

        // The volume, set from the desktop, reaches the player.
        QDBusMessage volume =
            appeler(client, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                    {ServiceMpris::interfaceLecteur, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(0.5))});
        QCOMPARE(volume.type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(audio().volume(), 0.5);
        QCOMPARE(audio().lecteur().volume(), 0.5);
        QCOMPARE(proprieteLecteur(client, QStringLiteral("Volume")).toDouble(), 0.5);

        // Next and previous go to the neighbouring chapters, across books.
        QCOMPARE(proprieteLecteur(client, QStringLiteral("CanGoNext")).toBool(), true);
        QCOMPARE(proprieteLecteur(client, QStringLiteral("CanGoPrevious")).toBool(), true);
        QVERIFY(copier(m_moyen, surLAppareil(10)));
        QCOMPARE(appeler(client, ServiceMpris::interfaceLecteur, QStringLiteral("Next")).type(),
                 QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(audio().chapitreActif() == 10 && audio().statut() == Statut::Lecture, attente);
        QTRY_COMPARE(proprieteLecteur(client, QStringLiteral("Metadata")).toMap().value(QStringLiteral("xesam:title")),
                     QVariant(QStringLiteral("Jean 10")));
        QVERIFY(copier(m_moyen, racine() + QStringLiteral("/audio/fr/lc/24.opus")));
        QVERIFY(copier(m_moyen, surLAppareil(1)));
        audio().ouvrirChapitre(langueFr, livreJn, 1, QStringLiteral("Jean 1"));
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QCOMPARE(appeler(client, ServiceMpris::interfaceLecteur, QStringLiteral("Previous")).type(),
                 QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(audio().livreActif() == QLatin1String("lc") && audio().chapitreActif() == 24, attente);
        QCOMPARE(audio().titreActif(), QStringLiteral("Luc 24"));
        // John 21 ends the Bible here: nothing after it.
        QVERIFY(copier(m_moyen, surLAppareil(21)));
        audio().ouvrirChapitre(langueFr, livreJn, 21, QStringLiteral("Jean 21"));
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), Statut::Lecture, attente);
        QTRY_COMPARE(proprieteLecteur(client, QStringLiteral("CanGoNext")).toBool(), false);
        QCOMPARE(proprieteLecteur(client, QStringLiteral("CanGoPrevious")).toBool(), true);
    }

    // The provider goes while its chapter downloads: the download ends without it.
    void destructionPendantLeTelechargement()
    {
        ServeurHttpBrut lent;
        QVERIFY(lent.demarrer());
        const QByteArray corps = lire(m_court);
        lent.jouer({{ServeurHttpBrut::entetes(200, "audio/ogg", corps.size()) + corps.left(corps.size() / 3)},
                    {corps.mid(corps.size() / 3, corps.size() / 3), 300},
                    {corps.mid(2 * (corps.size() / 3)), 300}});
        nouveauBanc(lent.url(QString()));
        ouvrir(10);
        QTRY_COMPARE(audio().statut(), Statut::Telechargement);
        QTRY_VERIFY(audio().progressionTelechargement() > 0);
        m_banc->audio.reset();

        // The same chapter asked again shares the download under way, and ends with it.
        const auto encore = [](TelechargementAudioService &service) -> QCoro::Task<> {
            co_await service.telechargerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), 10);
        };
        const auto fini = lancer(encore(m_banc->telechargements));
        QTRY_VERIFY_WITH_TIMEOUT(*fini, attente);
        QCoreApplication::processEvents();
        QCOMPARE(lire(surLAppareil(10)), corps);
    }
};

QTEST_GUILESS_MAIN(TstAudioProvider)
#include "tst_audioprovider.moc"
