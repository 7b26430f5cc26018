// The audio index of a content directory ("audio/<code>/index.json"): its format, the index
// built from the chapter files and the command that writes it, and its use by the app against
// the real content server: which books of the offline audio screen have audio and how much,
// and the player that does not try a chapter the index leaves out. Without an index (an older
// server) everything behaves as before.
#include "ContenuServi.h"
#include "FichiersDeTest.h"
#include "FichiersOpus.h"
#include "TestEnvironment.h"

#include "core/utils/AttenteSynchrone.h"
#include "data/preferences/PreferencesService.h"
#include "providers/AudioProvider.h"
#include "providers/BibleProvider.h"
#include "providers/Depots.h"
#include "providers/EtatTelechargementsAudio.h"
#include "providers/IndexAudioProvider.h"
#include "providers/LanguesBibliqueProvider.h"
#include "providers/TelechargementsAudioProvider.h"
#include "services/audio/IndexAudio.h"
#include "services/audio/TelechargementAudioService.h"
#include "services/http/HttpClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

using namespace std::chrono_literals;
using FichiersDeTest::ecrire;
using FichiersDeTest::lire;

namespace {
QByteArray sha(const QByteArray &octets)
{
    return QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex();
}

const QByteArray empreinte(64, 'a');

nlohmann::json entree(const char *livre, int chapitre, long long taille, const std::string &sha256)
{
    return {{"livre", livre}, {"chapitre", chapitre}, {"taille", taille}, {"sha256", sha256}};
}
} // namespace

class TstIndexAudio : public QObject
{
    Q_OBJECT

private:
    const LigneLivreAudio *ligne(EtatTelechargementsAudio &etat, const QString &abreviation)
    {
        for (const LigneLivreAudio &ligne : etat.livres()->lignes()) {
            if (ligne.livre.abreviation == abreviation)
                return &ligne;
        }
        return nullptr;
    }

    // The offline audio screen's state on the fixture Bible (gn 1, ps 2, jo 2, ap 1
    // chapters), with or without the index reader, ready.
    std::unique_ptr<EtatTelechargementsAudio> ecran(IndexAudioProvider *index)
    {
        auto etat = std::make_unique<EtatTelechargementsAudio>(m_bible.get(), nullptr, m_telechargements.get());
        etat->setIndexAudio(index);
        QSignalSpy lu(etat.get(), &EtatTelechargementsAudio::indexAudioLu);
        etat->demarrer();
        if (!lu.wait(5000) || etat->etat()->statut() != EtatChargement::Statut::Pret)
            return nullptr;
        return etat;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_contenu.demarrer(), qPrintable(m_contenu.erreurs())); }

    void init()
    {
        QVERIFY(QDir(m_contenu.chemin(QStringLiteral("audio"))).removeRecursively());
        m_env = std::make_unique<TestEnvironment>();
        m_reseau = std::make_unique<QNetworkAccessManager>();
        m_http = std::make_unique<HttpClient>(*m_reseau, m_contenu.baseUrl(), 2s);
        m_service = std::make_unique<TelechargementAudioService>(*m_http, m_env->dataFile(QStringLiteral("audio")));
        m_telechargements = std::make_unique<TelechargementsAudioProvider>(*m_service);
        m_bible = std::make_unique<DepotBible>(m_env->databases());
        m_index = std::make_unique<IndexAudioProvider>(*m_http, 2s);
    }

    void cleanup()
    {
        if (m_telechargements)
            QTRY_COMPARE_WITH_TIMEOUT(m_telechargements->nbEnCours(), 0, 10000);
        m_index.reset();
        m_bible.reset();
        m_telechargements.reset();
        m_service.reset();
        m_http.reset();
        m_reseau.reset();
        m_env.reset();
    }

    // What is written is read back the same, in book and chapter order.
    void allerRetour()
    {
        const IndexAudio index({{QStringLiteral("jo"), 2, 20, QByteArray(64, 'b')},
                                {QStringLiteral("gn"), 1, 10, empreinte},
                                {QStringLiteral("jo"), 1, 5, empreinte}});
        const auto relu = IndexAudio::depuisOctets(index.versOctets());
        QVERIFY(relu.has_value());
        QCOMPARE(*relu, index);
        QCOMPARE(relu->chapitres().constFirst().livre, QStringLiteral("gn"));
        QCOMPARE(relu->resume(QStringLiteral("jo")), (ResumeAudioLivre{2, 25}));
        QCOMPARE(relu->resume(QStringLiteral("ps")), (ResumeAudioLivre{0, 0}));
        QVERIFY(relu->chapitre(QStringLiteral("jo"), 2));
        QVERIFY(!relu->chapitre(QStringLiteral("jo"), 3));
    }

    // A document that is not an index is refused whole, never half read.
    void documentRefuse_data()
    {
        QTest::addColumn<QByteArray>("document");
        const std::string bon(64, 'c');
        const auto avec = [&bon](const nlohmann::json &intrus) {
            return QByteArray::fromStdString(nlohmann::json{{"chapitres", {entree("jo", 1, 5, bon), intrus}}}.dump());
        };
        QTest::newRow("pas du JSON") << QByteArray("{\"chapitres\": [");
        QTest::newRow("tableau seul") << QByteArray("[]");
        QTest::newRow("sans chapitres") << QByteArray("{\"livres\": []}");
        QTest::newRow("chapitres pas un tableau") << QByteArray("{\"chapitres\": {}}");
        QTest::newRow("élément pas un objet") << avec(3);
        QTest::newRow("livre manquant") << avec({{"chapitre", 2}, {"taille", 1}, {"sha256", bon}});
        QTest::newRow("livre chemin") << avec(entree("../jo", 2, 1, bon));
        QTest::newRow("chapitre 0") << avec(entree("jo", 0, 1, bon));
        QTest::newRow("chapitre texte") << avec({{"livre", "jo"}, {"chapitre", "2"}, {"taille", 1}, {"sha256", bon}});
        QTest::newRow("taille négative") << avec(entree("jo", 2, -1, bon));
        QTest::newRow("taille réelle") << avec({{"livre", "jo"}, {"chapitre", 2}, {"taille", 1.5}, {"sha256", bon}});
        QTest::newRow("empreinte courte") << avec(entree("jo", 2, 1, "abc"));
        QTest::newRow("empreinte en capitales") << avec(entree("jo", 2, 1, std::string(64, 'C')));
        QTest::newRow("chapitre en double") << avec(entree("jo", 1, 7, bon));
    }

    void documentRefuse()
    {
        QFETCH(QByteArray, document);
        QVERIFY(!IndexAudio::depuisOctets(document).has_value());
    }

    // The index of a folder lists its chapter files, measured and hashed, and nothing else;
    // the command writes one per language of a content directory.
    void construitEtEcritParLaCommande()
    {
        QTemporaryDir contenu;
        QVERIFY(contenu.isValid());
        const QDir audio(contenu.filePath(QStringLiteral("audio")));
        const QByteArray un("premier chapitre"), deux("second chapitre, plus long"), ps("psaume");
        QVERIFY(ecrire(audio.filePath(QStringLiteral("fr/jo/1.opus")), un));
        QVERIFY(ecrire(audio.filePath(QStringLiteral("fr/jo/12.opus")), deux));
        QVERIFY(ecrire(audio.filePath(QStringLiteral("en/ps/3.opus")), ps));
        // Not chapters: a download under way, another name, a number of no chapter, a folder
        // that is no book.
        for (const char *intrus : {"fr/jo/2.opus.tmp", "fr/jo/notes.opus", "fr/jo/0.opus", "fr/jo/01.opus",
                                   "fr/un livre/1.opus", "fr/.stamp"})
            QVERIFY(ecrire(audio.filePath(QLatin1String(intrus)), "x"));

        const IndexAudio attendu(
            {{QStringLiteral("jo"), 1, un.size(), sha(un)}, {QStringLiteral("jo"), 12, deux.size(), sha(deux)}});
        QCOMPARE(IndexAudio::construire(audio.filePath(QStringLiteral("fr"))), attendu);

        QProcess commande;
        commande.start(QStringLiteral(SEFALU_AUDIO_INDEX), {contenu.path()});
        QVERIFY(commande.waitForFinished(30000));
        QCOMPARE(commande.exitCode(), 0);
        QCOMPARE(IndexAudio::depuisOctets(lire(audio.filePath(QStringLiteral("fr/index.json")))), attendu);
        QCOMPARE(IndexAudio::depuisOctets(lire(audio.filePath(QStringLiteral("en/index.json")))),
                 IndexAudio({{QStringLiteral("ps"), 3, ps.size(), sha(ps)}}));

        // A directory without audio is not a content directory to index.
        QTemporaryDir vide;
        commande.start(QStringLiteral(SEFALU_AUDIO_INDEX), {vide.path()});
        QVERIFY(commande.waitForFinished(30000));
        QCOMPARE(commande.exitCode(), 1);
    }

    // The server's index, when it has one; nothing when it has none or a broken one.
    void indexDuServeur_data()
    {
        QTest::addColumn<QByteArray>("publie");
        QTest::addColumn<bool>("lu");
        QTest::newRow("index") << QByteArray(
                                      R"({"chapitres": [{"livre": "jo", "chapitre": 1, "taille": 3, "sha256": ")" +
                                      empreinte + R"("}]})")
                               << true;
        QTest::newRow("pas d'index") << QByteArray() << false;
        QTest::newRow("index abîmé") << QByteArray(R"({"chapitres": [{"livre": "jo"}]})") << false;
    }

    void indexDuServeur()
    {
        QFETCH(QByteArray, publie);
        QFETCH(bool, lu);
        if (!publie.isEmpty())
            QVERIFY(ecrire(m_contenu.chemin(QStringLiteral("audio/fr/index.json")), publie));
        auto lecture = m_index->index(QStringLiteral("fr"));
        const std::optional<IndexAudio> index = QCoro::waitFor(std::move(lecture));
        QCOMPARE(index.has_value(), lu);
        if (lu)
            QCOMPARE(index->resume(QStringLiteral("jo")), (ResumeAudioLivre{1, 3}));
        auto consultation = m_index->aDeLAudio(QStringLiteral("fr"), QStringLiteral("jo"), 2);
        QCOMPARE(QCoro::waitFor(std::move(consultation)), lu ? std::optional<bool>(false) : std::nullopt);
    }

    // With the server's index, each book says how many chapters have audio and their size; a
    // book with none offers nothing to download, and asking for it fetches nothing. Without
    // an index, every book is offered as before.
    void livresDeLEcranAudio()
    {
        const QString dossier = m_contenu.chemin(QStringLiteral("audio/fr"));
        QVERIFY(ecrire(dossier + QStringLiteral("/jo/1.opus"), QByteArray(1000, 'j')));
        QVERIFY(ecrire(dossier + QStringLiteral("/jo/2.opus"), QByteArray(3000, 'k')));
        QVERIFY(ecrire(dossier + QStringLiteral("/gn/1.opus"), QByteArray(500, 'g')));

        // No index yet: unknown everywhere.
        auto sansIndex = ecran(m_index.get());
        QVERIFY(sansIndex);
        QCOMPARE(ligne(*sansIndex, QStringLiteral("ps"))->chapitresAudio, -1);
        QCOMPARE(ligne(*sansIndex, QStringLiteral("jo"))->chapitresAudio, -1);
        sansIndex.reset();

        // Gn's file is there, but the index leaves it out: the index is what the server offers.
        QVERIFY(!IndexAudio({{QStringLiteral("jo"), 1, 1000, sha(QByteArray(1000, 'j'))},
                             {QStringLiteral("jo"), 2, 3000, sha(QByteArray(3000, 'k'))}})
                     .ecrireDans(dossier)
                     .has_value());
        auto etat = ecran(m_index.get());
        QVERIFY(etat);
        QCOMPARE(ligne(*etat, QStringLiteral("jo"))->chapitresAudio, 2);
        QCOMPARE(ligne(*etat, QStringLiteral("jo"))->tailleAudio, 4000);
        QCOMPARE(ligne(*etat, QStringLiteral("gn"))->chapitresAudio, 0);
        QCOMPARE(ligne(*etat, QStringLiteral("ps"))->chapitresAudio, 0);
        const QModelIndex premiere = etat->livres()->index(0);
        QCOMPARE(premiere.data(LivresAudioModel::ChapitresAudioRole).toInt(),
                 etat->livres()->lignes().constFirst().chapitresAudio);

        etat->telecharger(QStringLiteral("gn"));
        QCOMPARE(m_telechargements->nbEnCours(), 0);
        QVERIFY(!QFile::exists(m_env->dataFile(QStringLiteral("audio/fr/gn/1.opus"))));

        // The book with audio downloads as before.
        etat->telecharger(QStringLiteral("jo"));
        QTRY_COMPARE_WITH_TIMEOUT(ligne(*etat, QStringLiteral("jo"))->telecharges, 2, 10000);
    }

    // A language the server keeps no index for: unknown (every chapter offered, as from an older
    // server) until the server has shown an index of another language; from then on it has no
    // audio, and the offline audio screen offers no download for its books.
    void langueSansAudio()
    {
        const QString dossier = m_contenu.chemin(QStringLiteral("audio/fr"));
        QVERIFY(ecrire(dossier + QStringLiteral("/jo/1.opus"), "OggS"));
        QVERIFY(!IndexAudio({{QStringLiteral("jo"), 1, 4, sha("OggS")}}).ecrireDans(dossier).has_value());

        QVERIFY(!AttenteSynchrone::attendre(m_index->index(QStringLiteral("bas"))).has_value());
        QVERIFY(AttenteSynchrone::attendre(m_index->index(QStringLiteral("fr"))).has_value());
        const auto bassa = AttenteSynchrone::attendre(m_index->index(QStringLiteral("bas")));
        QVERIFY(bassa.has_value() && bassa->chapitres().isEmpty());
        QCOMPARE(AttenteSynchrone::attendre(m_index->aDeLAudio(QStringLiteral("bas"), QStringLiteral("jo"), 1)),
                 std::optional<bool>(false));
        // A server that does not answer is not one without audio.
        HttpClient absent(*m_reseau, QUrl(QStringLiteral("http://127.0.0.1:9")), 1s);
        IndexAudioProvider index(absent, 1s);
        QVERIFY(!AttenteSynchrone::attendre(index.index(QStringLiteral("bas"))).has_value());
    }

    // The player asked for a chapter the index leaves out says so, and fetches nothing; a
    // chapter it lists downloads and plays to the null output.
    void lecteurSansAudioPourLeChapitre()
    {
        QTemporaryDir fixtures;
        const QString opus = fixtures.filePath(QStringLiteral("court.opus"));
        QVERIFY(FichiersOpus::creer(opus, 800ms));
        const QString dossier = m_contenu.chemin(QStringLiteral("audio/fr"));
        QVERIFY(QDir().mkpath(dossier + QStringLiteral("/jn")));
        QVERIFY(QFile::copy(opus, dossier + QStringLiteral("/jn/1.opus")));
        // Chapter 2 is on the server but not in the index.
        QVERIFY(QFile::copy(opus, dossier + QStringLiteral("/jn/2.opus")));
        QVERIFY(!IndexAudio({{QStringLiteral("jn"), 1, QFileInfo(opus).size(), sha(lire(opus))}})
                     .ecrireDans(dossier)
                     .has_value());

        PreferencesService preferences(m_env->dataFile(QStringLiteral("lecteur.ini")));
        AudioProvider audio(*m_service, preferences, LecteurAudio::Options{QStringLiteral("null")});
        audio.setIndexAudio(m_index.get());

        QCoro::waitFor(audio.ouvrir(QStringLiteral("fr"), QStringLiteral("jn"), 2));
        QCOMPARE(audio.statut(), AudioProvider::SansAudio);
        QVERIFY(!QFile::exists(m_service->fichierLocal(QStringLiteral("fr"), QStringLiteral("jn"), 2)));

        QCoro::waitFor(audio.ouvrir(QStringLiteral("fr"), QStringLiteral("jn"), 1));
        QTRY_COMPARE_WITH_TIMEOUT(audio.statut(), AudioProvider::Lecture, 10000);
        audio.arreter();
    }

private:
    ContenuServi m_contenu;
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QNetworkAccessManager> m_reseau;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<TelechargementAudioService> m_service;
    std::unique_ptr<TelechargementsAudioProvider> m_telechargements;
    std::unique_ptr<DepotBible> m_bible;
    std::unique_ptr<IndexAudioProvider> m_index;
};

QTEST_MAIN(TstIndexAudio)
#include "tst_indexaudio.moc"
