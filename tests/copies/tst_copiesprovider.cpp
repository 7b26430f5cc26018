// The copies provider over a copy the engine wrote: what the folder holds beside what is
// here, installing it with progress, and a damaged copy that leaves nothing half installed.
#include "FichiersOpus.h"
#include "FixtureBible.h"
#include "TestEnvironment.h"

#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/repositories/LangueBibleRepository.h"
#include "providers/CopiesProvider.h"
#include "services/copies/EcritureCopie.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString xyz = QStringLiteral("xyz");

// Returns the first entry of the given kind, or an empty map when there is none. Reading a key of
// that empty map gives false, 0 or an empty string, so a test should compare a code or a book
// before it trusts a negated flag such as "installe".
QVariantMap entree(const QVariantList &entrees, const QString &genre)
{
    for (const QVariant &e : entrees)
        if (e.toMap().value(QStringLiteral("genre")).toString() == genre)
            return e.toMap();
    return {};
}
} // namespace

// Two devices and one carried folder: the source writes the copy in init(), each test reads or
// installs it on the target. Everything is rebuilt for each test, so the pack cut short by one
// never reaches another.
class TstCopiesProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and is a test of writing as well: the listing, the plan and the
    // finished state of the source's provider are checked on the way to the copy.
    void init()
    {
        m_source = std::make_unique<TestEnvironment>();
        m_cible = std::make_unique<TestEnvironment>();
        m_copie = std::make_unique<QTemporaryDir>();
        QVERIFY(m_copie->isValid());
        FixtureBible::ecrire(m_source->dataFile(QStringLiteral("bible_xyz.db")), TestEnvironment::cle);
        LangueBibleInfo langue;
        langue.code = xyz;
        langue.label = QStringLiteral("XYZ");
        // The markup in the name is deliberate: it must come back character for character, both
        // from the device's own list here and from the copy's list in listeEtInstalle().
        langue.nom = QStringLiteral("Langue <b>xyz</b>");
        langue.installee = true;
        LangueBibleRepository depot(m_source->databases());
        AttenteSynchrone::attendre(depot.marquerInstallee(langue));
        // Chapter 1 lasts 600 ms and chapter 2 lasts 1200 ms, so the two files differ in length.
        for (int chapitre = 1; chapitre <= 2; ++chapitre)
            QVERIFY(FichiersOpus::creer(m_source->dataFile(QStringLiteral("audio/xyz/jo/%1.opus").arg(chapitre)),
                                        std::chrono::milliseconds(600 * chapitre)));
        // Written by the source's own provider, as the settings screen does, from what it lists.
        CopiesProvider source(m_source->databases(), m_source->dataFile(QStringLiteral("audio")));
        const QVariantList ici = AttenteSynchrone::attendre(source.lireInstalleAsync());
        QCOMPARE(entree(ici, QStringLiteral("bible")).value(QStringLiteral("code")).toString(), xyz);
        const QVariantMap livre = entree(ici, QStringLiteral("audio"));
        QCOMPARE(livre.value(QStringLiteral("livre")).toString(), QStringLiteral("jo"));
        QCOMPARE(livre.value(QStringLiteral("chapitres")).toInt(), 2);
        // Named as the reader knows them.
        QCOMPARE(livre.value(QStringLiteral("livreNom")).toString(), QStringLiteral("Jean"));
        QCOMPARE(livre.value(QStringLiteral("nom")).toString(), QStringLiteral("Langue <b>xyz</b>"));
        // A choice needs only what identifies an entry: the kind and the code, plus the book for
        // audio. Names and sizes are not passed back.
        const QVariantList choix{
            QVariantMap{{QStringLiteral("genre"), QStringLiteral("bible")}, {QStringLiteral("code"), xyz}},
            QVariantMap{{QStringLiteral("genre"), QStringLiteral("audio")},
                        {QStringLiteral("code"), xyz},
                        {QStringLiteral("livre"), QStringLiteral("jo")}}};
        const QVariantMap plan = AttenteSynchrone::attendre(source.preparerAsync(m_copie->path(), choix));
        // One Bible file and two chapters make the three files.
        QCOMPARE(plan.value(QStringLiteral("fichiers")).toInt(), 3);
        QVERIFY(plan.value(QStringLiteral("suffisant")).toBool());
        QVERIFY(plan.value(QStringLiteral("necessaire")).toLongLong() > 0);
        AttenteSynchrone::attendre(source.ecrireAsync(m_copie->path(), choix));
        QCOMPARE(source.progres(), 1.0);
        QVERIFY(!source.enCours());
    }

    // The providers and repositories working on these environments are locals of init() or of a
    // test, so they are already gone when the environments are released.
    void cleanup()
    {
        m_cible.reset();
        m_source.reset();
        m_copie.reset();
    }

    // Listed beside what is here, installed with progress, then listed as installed.
    void listeEtInstalle()
    {
        CopiesProvider copies(m_cible->databases(), m_cible->dataFile(QStringLiteral("audio")));
        // The folder is given as a file URL, as a folder dialog returns it, and goes through
        // cheminDe(); the later calls take the plain path.
        const QString url = QUrl::fromLocalFile(m_copie->path()).toString();
        QVariantList entrees = AttenteSynchrone::attendre(copies.lireCopieAsync(CopiesProvider::cheminDe(url)));
        QCOMPARE(entrees.size(), 2);
        const QVariantMap bible = entree(entrees, QStringLiteral("bible"));
        QCOMPARE(bible.value(QStringLiteral("code")).toString(), xyz);
        QCOMPARE(bible.value(QStringLiteral("nom")).toString(), QStringLiteral("Langue <b>xyz</b>"));
        // The size listed is that of the source's Bible file in bytes.
        QCOMPARE(bible.value(QStringLiteral("taille")).toLongLong(),
                 QFileInfo(m_source->dataFile(QStringLiteral("bible_xyz.db"))).size());
        QVERIFY(!bible.value(QStringLiteral("installe")).toBool());
        const QVariantMap audio = entree(entrees, QStringLiteral("audio"));
        QCOMPARE(audio.value(QStringLiteral("livre")).toString(), QStringLiteral("jo"));
        QCOMPARE(audio.value(QStringLiteral("chapitres")).toInt(), 2);
        QVERIFY(!audio.value(QStringLiteral("installe")).toBool());

        // The spies are set after the listing, so they count the signals of the installation
        // alone.
        QSignalSpy progres(&copies, &CopiesProvider::progresChanged);
        QSignalSpy enCours(&copies, &CopiesProvider::enCoursChanged);
        // The result counts entries, not files: one Bible and one audio book give 2, although the
        // book has two chapters.
        QCOMPARE(AttenteSynchrone::attendre(copies.installerAsync(m_copie->path(), entrees)), 2);
        QCOMPARE(copies.progres(), 1.0);
        QVERIFY(!progres.isEmpty());
        // Exactly two changes: one when the work starts, one when it ends.
        QCOMPARE(enCours.size(), 2);
        QVERIFY(!copies.enCours());

        entrees = AttenteSynchrone::attendre(copies.lireCopieAsync(m_copie->path()));
        QVERIFY(entree(entrees, QStringLiteral("bible")).value(QStringLiteral("installe")).toBool());
        QVERIFY(entree(entrees, QStringLiteral("audio")).value(QStringLiteral("installe")).toBool());
        // Again: the Bible already here is not copied twice.
        QCOMPARE(AttenteSynchrone::attendre(
                     copies.installerAsync(m_copie->path(), {entree(entrees, QStringLiteral("bible"))})),
                 0);
    }

    // A pack cut short: the kind comes back, the operation ends, nothing of it stays.
    void copieEndommagee()
    {
        // Only this pack is halved; the rest of the copy stays as init() wrote it.
        QFile pack(m_copie->filePath(QStringLiteral("bibles/bible_xyz.db")));
        QVERIFY(pack.resize(pack.size() / 2));
        CopiesProvider copies(m_cible->databases(), m_cible->dataFile(QStringLiteral("audio")));
        // Listing still succeeds on the damaged copy, and stands outside the try: the damage must
        // show up at installation, not here.
        const QVariantList entrees = AttenteSynchrone::attendre(copies.lireCopieAsync(m_copie->path()));
        // Starts from a kind the test does not expect, so that an installation that throws nothing
        // fails the comparison below.
        GenreErreur genre = GenreErreur::Inconnue;
        try {
            AttenteSynchrone::attendre(copies.installerAsync(m_copie->path(), entrees));
        } catch (const SefaluError &erreur) {
            genre = erreur.genre();
        }
        QCOMPARE(genre, GenreErreur::CopieEndommagee);
        QVERIFY(!copies.enCours());
        // The whole path of each file is searched, so audio under an "xyz" folder counts as a
        // leftover too. Empty folders are not looked at.
        QDirIterator parcours(m_cible->paths().dataDir(), QDir::Files, QDirIterator::Subdirectories);
        while (parcours.hasNext()) {
            const QString fichier = parcours.next();
            QVERIFY2(!fichier.contains(xyz), qPrintable(fichier));
        }
        // The files are only half of it: the target's database must not list the language as
        // installed either.
        LangueBibleRepository depot(m_cible->databases());
        for (const LangueBibleInfo &langue : AttenteSynchrone::attendre(depot.listerInstallees()))
            QVERIFY(langue.code != xyz);
    }

    // Not a copy at all: its own kind, for its own message.
    void pasUneCopie()
    {
        // An existing but empty folder, so the error comes from what it lacks and not from a
        // missing path.
        QTemporaryDir vide;
        CopiesProvider copies(m_cible->databases(), m_cible->dataFile(QStringLiteral("audio")));
        GenreErreur genre = GenreErreur::Inconnue;
        try {
            AttenteSynchrone::attendre(copies.lireCopieAsync(vide.path()));
        } catch (const SefaluError &erreur) {
            genre = erreur.genre();
        }
        QCOMPARE(genre, GenreErreur::PasUneCopie);
    }

private:
    std::unique_ptr<TestEnvironment> m_source;
    std::unique_ptr<TestEnvironment> m_cible;
    std::unique_ptr<QTemporaryDir> m_copie;
};

QTEST_MAIN(TstCopiesProvider)
#include "tst_copiesprovider.moc"
