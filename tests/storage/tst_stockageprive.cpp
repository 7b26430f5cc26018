// The reader's data stays the reader's: the data directory, the application database and the
// preferences are for their owner only, whether this run creates them or finds them left
// open to every local user by an earlier version.
#include "core/config/AppPaths.h"
#include "core/constants/AppConstants.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/database/DatabaseHelper.h"
#include "data/preferences/PreferencesService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// The mode bits of `chemin`, as `ls -l` shows them.
int mode(const QString &chemin)
{
    struct stat etat = {};
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return -1;
    return static_cast<int>(etat.st_mode & 07777);
}

QString octal(int valeur)
{
    return QString::number(valeur, 8);
}

bool ecrire(const QString &chemin, const QByteArray &contenu, int droits)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(contenu) == contenu.size() && fichier.flush() &&
        ::chmod(QFile::encodeName(chemin).constData(), static_cast<mode_t>(droits)) == 0;
}
} // namespace

class TstStockagePrive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void donneesPourLeSeulLecteur_data();
    void donneesPourLeSeulLecteur();
};

void TstStockagePrive::initTestCase()
{
    // Files are created through the process's mask: the usual 022 leaves them open to all.
    ::umask(022);
}

void TstStockagePrive::donneesPourLeSeulLecteur_data()
{
    QTest::addColumn<bool>("existant");
    QTest::newRow("fresh data directory") << false;
    QTest::newRow("existing data directory open to all (0755, files 0644)") << true;
}

void TstStockagePrive::donneesPourLeSeulLecteur()
{
    QFETCH(bool, existant);
    const QTemporaryDir racine;
    const QString dossier = racine.filePath(QStringLiteral("share/Sefalu"));
    const AppPaths paths = AppPaths::custom(dossier, racine.path());
    const QString base = paths.dataFile(QStringLiteral("app.db"));
    const QString preferences = paths.preferencesFile();
    if (existant) {
        // Left by an earlier run through a 022 mask: a database with its journal files.
        QVERIFY(QDir().mkpath(dossier));
        QVERIFY(::chmod(QFile::encodeName(dossier).constData(), 0755) == 0);
        QVERIFY(ecrire(base, {}, 0644));
        QVERIFY(ecrire(base + QStringLiteral("-wal"), {}, 0644));
        QVERIFY(ecrire(base + QStringLiteral("-shm"), {}, 0644));
        QVERIFY(ecrire(preferences, QByteArrayLiteral("[General]\nmode_sombre=true\n"), 0644));
        QVERIFY(ecrire(paths.dataFile(QStringLiteral("notes.txt")), QByteArrayLiteral("x"), 0644));
    }

    const AppConstants constantes(
        InstallationSettings::fromValues(QUrl(QStringLiteral("http://127.0.0.1:9")), QByteArray(48, 'k')));
    {
        PreferencesService prefs(preferences);
        DatabaseHelper bases(paths, constantes, prefs);
        const auto db = AttenteSynchrone::attendre(bases.appDb());
        QVERIFY(db);
        // The stored preference survived, and the rewritten file kept its rights.
        QCOMPARE(prefs.getModeSombre(), existant);
        prefs.setTaillePolice(20.0);
        prefs.setModeSombre(true);
    }

    QCOMPARE(octal(mode(dossier)), octal(0700));
    QCOMPARE(octal(mode(base)), octal(0600));
    QCOMPARE(octal(mode(preferences)), octal(0600));
    // The engine's journal files: found open and tightened, or made with the database's rights.
    for (const QString &suffixe : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(base + suffixe))
            QCOMPARE(octal(mode(base + suffixe)), octal(0600));
    }
    PreferencesService relues(preferences);
    QCOMPARE(relues.getTaillePolice(), 20.0);
    QVERIFY(relues.getModeSombre());
    if (existant) {
        // What else the directory holds is out of others' reach through it, and left as it was.
        QCOMPARE(octal(mode(paths.dataFile(QStringLiteral("notes.txt")))), octal(0644));
    }
}

QTEST_GUILESS_MAIN(TstStockagePrive)
#include "tst_stockageprive.moc"
