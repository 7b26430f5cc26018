// Carried copies on real parts: a Bible pack (real SQLCipher) and Opus chapters written from
// one data directory to a folder with `sefalu-cli export-content`, installed into a fresh one
// with `import-content` and no network, then read there and played to libmpv's null output;
// and a damaged copy for each message, leaving nothing half installed.
#include "FichiersDeTest.h"
#include "FichiersOpus.h"
#include "FixtureBible.h"
#include "MontageTemporaire.h"
#include "TestEnvironment.h"

#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/models/LangueBibleInfo.h"
#include "data/repositories/BibleRepository.h"
#include "data/repositories/LangueBibleRepository.h"
#include "providers/AudioProvider.h"
#include "services/audio/MinutageVersets.h"
#include "services/audio/TelechargementAudioService.h"
#include "services/copies/CopieFichier.h"
#include "services/copies/EcritureCopie.h"
#include "services/copies/InstallationCopie.h"
#include "services/http/HttpClient.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "services/TraitesGardes.h"

#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using FichiersDeTest::ecrire;
using FichiersDeTest::fichiers;
using FichiersDeTest::lire;

namespace {
// Fills a source data directory with one Bible and two audio chapters, carries them through a copy
// folder into a fresh target, and checks what arrives and what is refused. Tests write the copy
// through the command line program or EcritureCopie, and read it back through the program or
// InstallationCopie. The source, the target and the copy folder are made anew for each test and
// data row, so a damaged copy never reaches the next one. The failure tests alter the copy between
// export and import, then look for leftovers in the target.
const QString xyz = QStringLiteral("xyz");

// The defaults are what cli() returns when the program does not finish: -1 cannot be taken for the
// 0 or 1 that the tests expect.
struct Sortie
{
    int code = -1;
    nlohmann::json json;
    QString erreur;
};

// Runs the program as a separate process on the data directory of env, and returns its exit code,
// its standard output read as JSON and its error output as text.
Sortie cli(const TestEnvironment &env, const QStringList &arguments)
{
    QProcess processus;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), env.assetsRoot());
    // Both variables are removed so that --data-dir and --config alone decide, whatever the shell
    // that runs the tests has set.
    environnement.remove(QStringLiteral("SEFALU_DATA_DIR"));
    environnement.remove(QStringLiteral("SEFALU_CONFIG"));
    processus.setProcessEnvironment(environnement);
    processus.start(QStringLiteral(SEFALU_CLI),
                    QStringList{QStringLiteral("--data-dir"), env.paths().dataDir(), QStringLiteral("--config"),
                                env.ecrireInstallation()} +
                        arguments);
    // False also when the program could not be started. After kill() the second wait lets the
    // process end before its QProcess is destroyed.
    if (!processus.waitForFinished(60000)) {
        processus.kill();
        processus.waitForFinished(5000);
        return {};
    }
    const QByteArray sortie = processus.readAllStandardOutput();
    // The last argument turns parse exceptions off: a failed command that prints no JSON gives a
    // discarded value, and the test can still look at its code and error text.
    return {processus.exitCode(), nlohmann::json::parse(sortie.cbegin(), sortie.cend(), nullptr, false),
            QString::fromUtf8(processus.readAllStandardError())};
}

QStringList installees(TestEnvironment &env)
{
    LangueBibleRepository depot(env.databases());
    QStringList codes;
    for (const LangueBibleInfo &langue : AttenteSynchrone::attendre(depot.listerInstallees()))
        codes.append(langue.code);
    return codes;
}

// Rewrites the copy's catalogue entry of the pack to match the file now there.
void recataloguer(const QString &copie)
{
    const QString chemin = copie + QStringLiteral("/bibles.json");
    nlohmann::json catalogue = nlohmann::json::parse(lire(chemin).toStdString());
    const auto empreinte = empreinteDe(copie + QStringLiteral("/bibles/bible_xyz.db"));
    // Entry 0 is xyz because exporter() asks for that language alone.
    catalogue[0]["taille"] = empreinte->taille;
    catalogue[0]["sha256"] = empreinte->sha256.toStdString();
    QVERIFY(ecrire(chemin, QByteArray::fromStdString(catalogue.dump())));
}

// Tells copieAbimee() which change to make to a sound copy. EmpreinteDifferente keeps the size of
// the pack while PackTronque halves it. AudioAbime no longer matches its index, while AudioPasOpus
// matches it and is wrong only in its content. CleEtrangere likewise agrees with its catalogue and
// differs only by its key.
enum class Dommage {
    PasUneCopie,
    CatalogueAbime,
    EmpreinteDifferente,
    PackTronque,
    PackManquant,
    CleEtrangere,
    AudioAbime,
    AudioPasOpus
};
} // namespace

Q_DECLARE_METATYPE(Dommage)
Q_DECLARE_METATYPE(GenreErreur)

class TstCopies : public QObject
{
    Q_OBJECT

private:
    // A data directory with the downloaded Bible "xyz" and the audio of its John (2 chapters).
    void preparerSource()
    {
        // The pack is encrypted with the test environment's own key; the CleEtrangere case writes
        // one with another key. The file is in place before the language is recorded as installed.
        FixtureBible::ecrire(m_source->dataFile(QStringLiteral("bible_xyz.db")), TestEnvironment::cle);
        LangueBibleInfo langue;
        langue.code = xyz;
        langue.label = QStringLiteral("XYZ");
        langue.nom = QStringLiteral("Langue xyz");
        langue.installee = true;
        LangueBibleRepository depot(m_source->databases());
        AttenteSynchrone::attendre(depot.marquerInstallee(langue));
        // The chapters last 600 ms and 1200 ms, so their files differ and one cannot pass for the
        // other in a byte comparison.
        for (int chapitre = 1; chapitre <= 2; ++chapitre)
            QVERIFY(FichiersOpus::creer(m_source->dataFile(QStringLiteral("audio/xyz/jo/%1.opus").arg(chapitre)),
                                        std::chrono::milliseconds(600 * chapitre)));
        // Chapter 2 has its verse timings beside it.
        QFile minutage(m_source->dataFile(QStringLiteral("audio/xyz/jo/2.json")));
        QVERIFY(minutage.open(QIODevice::WriteOnly));
        // Verse 2 starts at 500 ms, inside the 1200 ms of the chapter. The file is flushed and
        // closed when minutage goes out of scope at the end of this method, before an export reads
        // it.
        QVERIFY(minutage.write(MinutageVersets({{1, std::chrono::milliseconds(0)}, {2, std::chrono::milliseconds(500)}})
                                   .versJson()) > 0);
    }

    // Exports xyz and its John with the CLI into the copy folder.
    void exporter()
    {
        const Sortie sortie = cli(*m_source,
                                  {QStringLiteral("export-content"), m_copie->path(), QStringLiteral("--languages"),
                                   xyz, QStringLiteral("--audio"), QStringLiteral("xyz:jo")});
        QVERIFY2(sortie.code == 0, qPrintable(sortie.erreur));
        // Four matches the pack, the two chapters and the timings of chapter 2. The folder holds
        // six files, since bibles.json and the audio index come on top.
        QCOMPARE(sortie.json["files"].get<int>(), 4);
    }

    // Nothing of a failed installation stays in the fresh data directory.
    void verifierRienInstalle()
    {
        // Looks at both the database record and the disk. The name test covers the pack as well as
        // everything under audio/xyz, and the .tmp test covers partial files under other names.
        QVERIFY(!installees(*m_cible).contains(xyz));
        for (const QString &fichier : fichiers(m_cible->paths().dataDir())) {
            QVERIFY2(!fichier.contains(QLatin1String("xyz")), qPrintable(fichier));
            QVERIFY2(!fichier.endsWith(QLatin1String(".tmp")), qPrintable(fichier));
        }
    }

private Q_SLOTS:
    // QtTest calls this before every test and every data row, so each one starts with the same
    // source and an unused target.
    void init()
    {
        m_source = std::make_unique<TestEnvironment>();
        m_cible = std::make_unique<TestEnvironment>();
        m_copie = std::make_unique<QTemporaryDir>();
        QVERIFY(m_copie->isValid());
        preparerSource();
    }

    // Also called after a test that failed or was skipped, so no data directory outlives its row.
    void cleanup()
    {
        m_cible.reset();
        m_source.reset();
        m_copie.reset();
    }

    // Out and back in with the CLI: the copy holds only the catalogue, the pack and the
    // chapters; the fresh data directory reads the Bible and plays the audio offline.
    void allerRetourParLaLigneDeCommande()
    {
        exporter();
        // The whole list is compared, so a file too many in the copy fails the test as much as a
        // missing one.
        QCOMPARE(fichiers(m_copie->path()),
                 (QStringList{QStringLiteral("audio/xyz/index.json"), QStringLiteral("audio/xyz/jo/1.opus"),
                              QStringLiteral("audio/xyz/jo/2.json"), QStringLiteral("audio/xyz/jo/2.opus"),
                              QStringLiteral("bibles.json"), QStringLiteral("bibles/bible_xyz.db")}));
        // The pack travels byte for byte: it is not decrypted or written again on the way.
        QCOMPARE(lire(m_copie->filePath(QStringLiteral("bibles/bible_xyz.db"))),
                 lire(m_source->dataFile(QStringLiteral("bible_xyz.db"))));

        Sortie sortie = cli(*m_cible, {QStringLiteral("import-content"), m_copie->path()});
        QVERIFY2(sortie.code == 0, qPrintable(sortie.erreur));
        QCOMPARE(sortie.json["bibles"][0]["installed"].get<bool>(), true);
        QCOMPARE(sortie.json["audio"][0]["chapters"].get<int>(), 2);
        QCOMPARE(lire(m_cible->dataFile(QStringLiteral("audio/xyz/jo/2.opus"))),
                 lire(m_source->dataFile(QStringLiteral("audio/xyz/jo/2.opus"))));
        // The timings came along; chapter 1 had none.
        QCOMPARE(lire(m_cible->dataFile(QStringLiteral("audio/xyz/jo/2.json"))),
                 lire(m_source->dataFile(QStringLiteral("audio/xyz/jo/2.json"))));
        QVERIFY(!QFile::exists(m_cible->dataFile(QStringLiteral("audio/xyz/jo/1.json"))));

        // The Bible opens and reads there, through the CLI and in the app's own stack.
        sortie = cli(*m_cible, {QStringLiteral("books"), xyz});
        QVERIFY2(sortie.code == 0, qPrintable(sortie.erreur));
        QCOMPARE(int(sortie.json.size()), 4);
        // Another process has just changed this data directory, so the environment is restarted
        // before the repositories of this process read it.
        m_cible->redemarrer();
        QVERIFY(installees(*m_cible).contains(xyz));
        BibleRepository bible(m_cible->databases());
        QCOMPARE(AttenteSynchrone::attendre(bible.getLivres(xyz)).size(), 4);

        // The audio plays to the null output, with no server to ask.
        QNetworkAccessManager reseau;
        // No server is expected at this address, so a chapter that was not found on disk could not
        // be fetched and would not play.
        HttpClient http(reseau, QUrl(QStringLiteral("http://127.0.0.1:9")), 1s);
        TelechargementAudioService telechargements(http, m_cible->dataFile(QStringLiteral("audio")));
        AudioProvider audio(telechargements, m_cible->preferences(), LecteurAudio::Options{QStringLiteral("null")});
        audio.ouvrirChapitre(xyz, QStringLiteral("jo"), 1);
        // Playback starts after ouvrirChapitre() has returned, so the status is polled for up to
        // 10 seconds. Chapter 1 lasts 600 ms and Lecture has to be seen while it plays.
        QTRY_COMPARE_WITH_TIMEOUT(audio.statut(), AudioProvider::Lecture, 10000);
        audio.arreter();

        // Again: nothing to do.
        sortie = cli(*m_cible, {QStringLiteral("import-content"), m_copie->path()});
        QVERIFY2(sortie.code == 0, qPrintable(sortie.erreur));
        // Content already there is not an error: the exit code stays 0 and the Bible is still
        // listed, with false for installed and no chapter counted.
        QCOMPARE(sortie.json["bibles"][0]["installed"].get<bool>(), false);
        QCOMPARE(sortie.json["audio"][0]["chapters"].get<int>(), 0);
    }

    // A copy written over an earlier one keeps the earlier entries of its catalogue.
    void copieCompletee()
    {
        EcritureCopie ecriture(m_source->databases(), m_source->dataFile(QStringLiteral("audio")));
        AttenteSynchrone::attendre(ecriture.ecrire(m_copie->path(), {{xyz}, {}}));
        // The second selection names only fr, yet both entries must remain. preparerSource() does
        // not add fr: a new TestEnvironment already has it installed.
        AttenteSynchrone::attendre(ecriture.ecrire(m_copie->path(), {{QStringLiteral("fr")}, {}}));
        const CatalogueCopie catalogue = CatalogueCopie::lire(m_copie->path());
        QCOMPARE(catalogue.bibles.size(), 2);
        QVERIFY(catalogue.bible(xyz));
        QVERIFY(catalogue.bible(QStringLiteral("fr")));
    }

    // Refused before anything is written: a Bible not installed, a folder inside Sefalu's own
    // data, a drive without the space needed.
    void ecritureRefusee()
    {
        EcritureCopie ecriture(m_source->databases(), m_source->dataFile(QStringLiteral("audio")));
        // Nothing in the source provides abc, neither a pack nor a record.
        QVERIFY_THROWS_EXCEPTION(
            StateError, AttenteSynchrone::attendre(ecriture.ecrire(m_copie->path(), {{QStringLiteral("abc")}, {}})));
        QVERIFY_THROWS_EXCEPTION(
            InvalidInputError,
            AttenteSynchrone::attendre(ecriture.ecrire(m_source->dataFile(QStringLiteral("copie")), {{xyz}, {}})));
        // The refused export must not leave even an empty catalogue in the folder.
        QVERIFY(fichiers(m_copie->path()).isEmpty());

        // preparer() only works out the plan. With no audio chosen, the space needed is exactly
        // the size of the pack; the catalogue is not counted.
        const PlanEcriture plan = AttenteSynchrone::attendre(ecriture.preparer(m_copie->path(), {{xyz}, {}}));
        QCOMPARE(plan.necessaire, QFileInfo(m_source->dataFile(QStringLiteral("bible_xyz.db"))).size());
        QVERIFY(plan.suffisant());

        QTemporaryDir cle;
        // Declared after the directory it is mounted on, so it is destroyed before it.
        MontageTemporaire petite = MontageTemporaire::disqueDe(cle.path(), 4096);
        // Mounting a small drive is not possible on every machine. The checks above have already
        // run when the rest is skipped.
        if (!petite.monte())
            QSKIP(qPrintable(petite.raison()));
        try {
            AttenteSynchrone::attendre(ecriture.ecrire(cle.path(), {{xyz}, {}}));
            QFAIL("a copy larger than the drive was written");
        } catch (const StateError &erreur) {
            // The type is not enough here: a Bible that is not installed gives a StateError too,
            // so the kind has to say that the drive is full.
            QCOMPARE(erreur.genre(), GenreErreur::DisquePlein);
        }
        QVERIFY(fichiers(cle.path()).isEmpty());
    }

    // Kept documents out and back in with the CLI: the copy holds them in the server's layout
    // and the other data directory lists them; one whose file differs from its digest is
    // refused with the damaged copy's message and nothing of it is kept.
    void traitesGardesAllerRetour_data()
    {
        QTest::addColumn<bool>("abime");
        QTest::newRow("entier") << false;
        QTest::newRow("document abîmé") << true;
    }

    // The document is written with its index straight into the source's folder, exported, altered
    // in the second row only, then imported into the target.
    void traitesGardesAllerRetour()
    {
        QFETCH(bool, abime);
        const QString gardes = TraitesGardes::dossierDans(m_source->paths().dataDir());
        // A header, 3000 bytes of filler and an end marker: 9 + 3000 + 7 = 3016 bytes, the size
        // recorded in the index.
        const QByteArray pdf = "%PDF-1.4\n" + QByteArray(3000, 'p') + "\n%%EOF\n";
        QVERIFY(ecrire(QDir(gardes).filePath(QStringLiteral("guide.pdf")), pdf));
        // This value is also the expected one: the catalogue of the copy and the list read from
        // the target must both equal it, so every field set here has to survive the trip.
        TraiteGarde garde;
        garde.traite.id = QStringLiteral("guide");
        garde.traite.titre = QStringLiteral("Guide");
        garde.traite.langue = QStringLiteral("fr");
        garde.traite.type = Traite::typeLivre;
        garde.fichier = QStringLiteral("guide.pdf");
        garde.traite.url = garde.fichier;
        garde.source = QStringLiteral("https://contenu.example/traites/guide.pdf");
        garde.taille = pdf.size();
        // Taken from the file just written, so the entry and the file agree until the damage is
        // done.
        garde.sha256 = empreinteDe(QDir(gardes).filePath(garde.fichier))->sha256;
        TraitesGardes::ecrireIndex(gardes, {garde});

        Sortie sortie = cli(*m_source, {QStringLiteral("export-content"), m_copie->path(), QStringLiteral("--tracts")});
        QVERIFY2(sortie.code == 0, qPrintable(sortie.erreur));
        // With --tracts alone the copy has no bibles.json, and CatalogueCopie::lire() must still
        // accept the folder.
        QCOMPARE(fichiers(m_copie->path()),
                 (QStringList{QStringLiteral("traites/guide.pdf"), QStringLiteral("traites/traites.json")}));
        QCOMPARE(CatalogueCopie::lire(m_copie->path()).traites, QList<TraiteGarde>{garde});
        // The extra byte makes 3017 bytes against the 3016 recorded, and the digest no longer
        // matches either.
        if (abime)
            QVERIFY(ecrire(m_copie->filePath(QStringLiteral("traites/guide.pdf")), pdf + "?"));

        sortie = cli(*m_cible, {QStringLiteral("import-content"), m_copie->path()});
        const QString cible = TraitesGardes::dossierDans(m_cible->paths().dataDir());
        QNetworkAccessManager reseau;
        HttpClient http(reseau, QUrl(QStringLiteral("http://127.0.0.1:9")), 1s);
        TraitesGardes lus(http, cible);
        if (abime) {
            QCOMPARE(sortie.code, 1);
            // The output ends with a newline, so its last field is empty and -2 keeps the last
            // line with that newline: "log\nmessage\n" gives "message\n".
            QCOMPARE(sortie.erreur.section(QLatin1Char('\n'), -2),
                     QStringLiteral("sefalu-cli: This copy is damaged or incomplete: nothing was "
                                    "installed from this file.\n"));
            // Two separate checks: the list names no document, and no file was left in the folder
            // unlisted.
            QVERIFY(AttenteSynchrone::attendre(lus.lister()).isEmpty());
            QVERIFY(fichiers(cible).isEmpty());
            return;
        }
        QVERIFY2(sortie.code == 0, qPrintable(sortie.erreur));
        QCOMPARE(sortie.json["tracts"].get<int>(), 1);
        QCOMPARE(AttenteSynchrone::attendre(lus.lister()), QList<TraiteGarde>{garde});
        QCOMPARE(lire(QDir(cible).filePath(QStringLiteral("guide.pdf"))), pdf);
    }

    // genre is the kind of the exception raised in this process, message the last line that the
    // program prints. Different kinds of damage share one message, since the reader can do no more
    // about one than about another.
    void copieAbimee_data()
    {
        QTest::addColumn<Dommage>("dommage");
        QTest::addColumn<GenreErreur>("genre");
        QTest::addColumn<QString>("message");
        const QString endommagee =
            QStringLiteral("sefalu-cli: This copy is damaged or incomplete: nothing was installed from this file.\n");
        QTest::newRow("pas une copie") << Dommage::PasUneCopie << GenreErreur::PasUneCopie
                                       << QStringLiteral("sefalu-cli: This folder holds no Sefalu copy.\n");
        QTest::newRow("catalogue abîmé") << Dommage::CatalogueAbime << GenreErreur::CopieEndommagee << endommagee;
        QTest::newRow("empreinte différente")
            << Dommage::EmpreinteDifferente << GenreErreur::CopieEndommagee << endommagee;
        QTest::newRow("pack tronqué") << Dommage::PackTronque << GenreErreur::CopieEndommagee << endommagee;
        QTest::newRow("pack manquant") << Dommage::PackManquant << GenreErreur::CopieEndommagee << endommagee;
        QTest::newRow("clé étrangère") << Dommage::CleEtrangere << GenreErreur::CleCopieEtrangere
                                       << QStringLiteral("sefalu-cli: This Bible was encrypted for another Sefalu "
                                                         "installation: it cannot be installed here.\n");
        QTest::newRow("audio abîmé") << Dommage::AudioAbime << GenreErreur::CopieEndommagee << endommagee;
        QTest::newRow("audio indexé qui n'est pas de l'Opus")
            << Dommage::AudioPasOpus << GenreErreur::CopieEndommagee << endommagee;
    }

    // Each damage gives its reader's message, in the app and in the CLI, and nothing of it
    // is installed.
    void copieAbimee()
    {
        QFETCH(Dommage, dommage);
        QFETCH(GenreErreur, genre);
        QFETCH(QString, message);
        // Each row damages a copy that was whole a moment before, so the refusal comes from that
        // one change.
        exporter();
        const QString pack = m_copie->filePath(QStringLiteral("bibles/bible_xyz.db"));
        QString dossier = m_copie->path();
        bool audioSeul = false;
        switch (dommage) {
        case Dommage::PasUneCopie:
            // This subfolder exists and holds a pack, but it has no catalogue of its own.
            dossier = m_copie->filePath(QStringLiteral("bibles"));
            break;
        case Dommage::CatalogueAbime:
            // The array and its object are never closed, so the catalogue cannot be parsed.
            QVERIFY(ecrire(m_copie->filePath(QStringLiteral("bibles.json")), "[{\"code\": \"xyz\""));
            break;
        case Dommage::EmpreinteDifferente: {
            QByteArray octets = lire(pack);
            // XOR with a value other than zero always changes the byte. The size stays the same,
            // so only the digest can tell.
            octets[octets.size() / 2] = char(octets.at(octets.size() / 2) ^ 0x5a);
            QVERIFY(ecrire(pack, octets));
            break;
        }
        case Dommage::PackTronque:
            QVERIFY(QFile::resize(pack, QFileInfo(pack).size() / 2));
            break;
        case Dommage::PackManquant:
            QVERIFY(QFile::remove(pack));
            break;
        case Dommage::CleEtrangere:
            // The pack is made again under another key and its catalogue entry brought up to date.
            // Without recataloguer() the size and digest would fail first, and the row would give
            // CopieEndommagee instead.
            QVERIFY(QFile::remove(pack));
            FixtureBible::ecrire(pack, QByteArray(48, 'k'));
            recataloguer(m_copie->path());
            break;
        case Dommage::AudioAbime: {
            audioSeul = true;
            const QString chapitre = m_copie->filePath(QStringLiteral("audio/xyz/jo/2.opus"));
            // The index still describes the chapter without this last byte.
            QVERIFY(ecrire(chapitre, lire(chapitre) + "?"));
            break;
        }
        case Dommage::AudioPasOpus: {
            // Its index says what the file now holds: only a look at the bytes tells.
            audioSeul = true;
            const QString langue = m_copie->filePath(QStringLiteral("audio/xyz"));
            QVERIFY(ecrire(langue + QStringLiteral("/jo/2.opus"), "<html>" + QByteArray(4000, ' ') + "</html>"));
            // The index is built again from the files as they are now, so size and digest agree
            // with the HTML text.
            QVERIFY(!IndexAudio::construire(langue).ecrireDans(langue));
            break;
        }
        }

        InstallationCopie installation(m_cible->databases(), m_cible->dataFile(QStringLiteral("audio")));
        try {
            // Reading the catalogue is inside the try along with the installation, because a copy
            // may be refused at either step.
            const CatalogueCopie catalogue = AttenteSynchrone::attendre(installation.lire(dossier));
            if (audioSeul)
                AttenteSynchrone::attendre(installation.installerAudio(dossier, catalogue, xyz));
            else
                AttenteSynchrone::attendre(installation.installerBible(dossier, catalogue, xyz));
            // Reached only when nothing was thrown. QFAIL returns without throwing, so the catch
            // does not see it.
            QFAIL("a damaged copy was installed");
        } catch (const SefaluError &erreur) {
            QCOMPARE(erreur.genre(), genre);
        }
        if (audioSeul) {
            // The whole chapter before it stays; the damaged one never shows.
            QVERIFY(QFile::exists(m_cible->dataFile(QStringLiteral("audio/xyz/jo/1.opus"))));
            // Chapters are installed one by one: the failure of chapter 2 does not undo chapter 1,
            // but it may leave neither the final file nor its temporary one.
            QVERIFY(!QFile::exists(m_cible->dataFile(QStringLiteral("audio/xyz/jo/2.opus"))));
            QVERIFY(!QFile::exists(m_cible->dataFile(QStringLiteral("audio/xyz/jo/2.opus.tmp"))));
            // The audio cases end here, since verifierRienInstalle() would find chapter 1, which
            // is meant to stay.
            return;
        }
        verifierRienInstalle();

        // The same folder goes through the program after the attempt in this process; the check
        // above has shown that the target is still free of xyz.
        const Sortie sortie = cli(*m_cible, {QStringLiteral("import-content"), dossier});
        QCOMPARE(sortie.code, 1);
        // The reader's message closes the output (the log line before it carries the detail).
        QCOMPARE(sortie.erreur.section(QLatin1Char('\n'), -2), message);
        // Checked a second time because the program made an attempt of its own.
        verifierRienInstalle();
    }

private:
    // The data directory that content is exported from.
    std::unique_ptr<TestEnvironment> m_source;
    // The data directory that content is imported into; it holds nothing of xyz at the start of a
    // test.
    std::unique_ptr<TestEnvironment> m_cible;
    // The folder that stands for the carried drive between the two.
    std::unique_ptr<QTemporaryDir> m_copie;
};

QTEST_MAIN(TstCopies)
#include "tst_copies.moc"
