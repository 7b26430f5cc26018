// Where the installation settings come from: a named file alone, else the user's own file
// over the system's, key by key; and why they cannot be had.
#include "core/config/InstallationSettings.h"
#include "core/constants/AppConstants.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Puts small settings files in a temporary directory tree, points the XDG variables at it, and
// checks what InstallationSettings::loadFor() returns or which error it throws. init() empties the
// tree and resets the environment before each test and data row, so a row sees only the files it
// wrote itself. ini() makes the text of a file and ecrire() puts it where the loader looks for it.
// The two keys have the same length and differ in their letter, so a comparison tells which file a
// key came from.
const QByteArray kCleSysteme(48, 's');
const QByteArray kCleUtilisateur(48, 'u');

// An empty argument leaves its whole section out instead of writing an empty value: ini(c, {})
// gives a [server] section and no [bible] one. With both empty the text is empty.
QByteArray ini(const QString &url, const QByteArray &cle)
{
    QByteArray texte;
    if (!url.isEmpty())
        texte += "[server]\nbase_url=" + url.toUtf8() + "\n";
    if (!cle.isEmpty())
        texte += "[bible]\nkey=" + cle + "\n";
    return texte;
}
} // namespace

// addColumn() and QFETCH carry the error kind through Qt's meta-type system.
Q_DECLARE_METATYPE(InstallationSettingsError::Kind)

class TestInstallationSettings : public QObject
{
    Q_OBJECT

private:
    // One directory for the whole run; init() empties it between rows.
    QTemporaryDir m_racine;
    QString m_utilisateur; // $XDG_CONFIG_HOME
    QString m_systeme1; // first of $XDG_CONFIG_DIRS
    QString m_systeme2;

    static void ecrire(const QString &dossier, const QByteArray &contenu, QFile::Permissions droits)
    {
        QVERIFY(QDir().mkpath(dossier + QStringLiteral("/sefalu")));
        QFile fichier(dossier + QStringLiteral("/sefalu/installation.ini"));
        QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(contenu);
        fichier.close();
        // Permissions come last: some callers ask for ReadOwner alone, and the file has to be open
        // for writing before that.
        QVERIFY(fichier.setPermissions(droits));
    }

private Q_SLOTS:
    void init()
    {
        // Checked before the recursive removal: an invalid QTemporaryDir has an empty path, which
        // QDir takes for the current directory.
        QVERIFY(m_racine.isValid());
        // This removes the root itself along with its contents, hence the mkpath() that follows.
        QDir(m_racine.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_racine.path()));
        m_utilisateur = m_racine.filePath(QStringLiteral("home"));
        m_systeme1 = m_racine.filePath(QStringLiteral("etc1"));
        m_systeme2 = m_racine.filePath(QStringLiteral("etc2"));
        qputenv("XDG_CONFIG_HOME", m_utilisateur.toUtf8());
        // The list is separated by colons and its order counts: etc1 is searched before etc2.
        qputenv("XDG_CONFIG_DIRS", (m_systeme1 + QLatin1Char(':') + m_systeme2).toUtf8());
        // A value inherited from the shell, or left by unFichierNommeEstLuSeul(), would name a
        // file and bypass the directories set above.
        qunsetenv("SEFALU_CONFIG");
    }

    void lesFichiersSeSuperposentCleParCle_data()
    {
        // An empty content column means that no file is written in that place, not that an empty
        // file is.
        QTest::addColumn<QByteArray>("utilisateur");
        QTest::addColumn<QByteArray>("systeme1");
        QTest::addColumn<QByteArray>("systeme2");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("cle");
        const QString a = QStringLiteral("https://a.example");
        const QString b = QStringLiteral("https://b.example");
        const QString c = QStringLiteral("https://c.example");
        QTest::newRow("systeme seul") << QByteArray() << ini(a, kCleSysteme) << QByteArray() << a << kCleSysteme;
        QTest::newRow("premier des dossiers systeme")
            << QByteArray() << ini(a, kCleSysteme) << ini(b, kCleUtilisateur) << a << kCleSysteme;
        QTest::newRow("second quand le premier n'en a pas")
            << QByteArray() << QByteArray() << ini(b, kCleSysteme) << b << kCleSysteme;
        QTest::newRow("utilisateur seul")
            << ini(c, kCleUtilisateur) << QByteArray() << QByteArray() << c << kCleUtilisateur;
        // The user's file has only the address c and the system's has address a with the 's' key:
        // the result is c with the 's' key.
        QTest::newRow("l'utilisateur change l'adresse, garde la cle")
            << ini(c, {}) << ini(a, kCleSysteme) << QByteArray() << c << kCleSysteme;
        QTest::newRow("l'utilisateur change la cle, garde l'adresse")
            << ini({}, kCleUtilisateur) << ini(a, kCleSysteme) << QByteArray() << a << kCleUtilisateur;
    }
    void lesFichiersSeSuperposentCleParCle()
    {
        QFETCH(QByteArray, utilisateur);
        QFETCH(QByteArray, systeme1);
        QFETCH(QByteArray, systeme2);
        QFETCH(QString, url);
        QFETCH(QByteArray, cle);
        const auto lecture = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        // The user's file is for its owner alone, because one readable by others brings a warning
        // and failOnWarning() below would fail the row.
        if (!utilisateur.isEmpty())
            ecrire(m_utilisateur, utilisateur, QFile::ReadOwner | QFile::WriteOwner);
        if (!systeme1.isEmpty())
            ecrire(m_systeme1, systeme1, lecture);
        if (!systeme2.isEmpty())
            ecrire(m_systeme2, systeme2, lecture);

        // The system's file is meant to be read by everyone: no warning about it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const InstallationSettings reglages = InstallationSettings::loadFor({});
        QCOMPARE(reglages.serverBaseUrl(), QUrl(url));
        QCOMPARE(AppConstants(reglages).cleChiffrementBible(), cle);
        // Found in the usual places: what this program starts finds them there too.
        QVERIFY(reglages.sourcePath().isEmpty());
    }

    // The system's file is complete and the named one has only an address. The Invalid error shows
    // that the missing key was not taken from the system's file.
    void unFichierNommeEstLuSeul()
    {
        ecrire(m_systeme1, ini(QStringLiteral("https://a.example"), kCleSysteme), QFile::ReadOwner);
        const QString nomme = m_racine.filePath(QStringLiteral("nomme.ini"));
        QFile fichier(nomme);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(ini(QStringLiteral("https://n.example"), {}));
        fichier.close();
        QVERIFY(fichier.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        try {
            InstallationSettings::loadFor(nomme);
            // QFAIL records the failure and returns; it throws nothing, so the catch below cannot
            // swallow it.
            QFAIL("a named file without a key was completed from the system's");
        } catch (const InstallationSettingsError &erreur) {
            QCOMPARE(erreur.kind(), InstallationSettingsError::Kind::Invalid);
        }
        // The same file, now named by the environment with an empty argument, must be refused too.
        qputenv("SEFALU_CONFIG", nomme.toUtf8());
        QVERIFY_THROWS_EXCEPTION(InstallationSettingsError, InstallationSettings::loadFor({}));
    }

    void leFichierPersonnelLisibleParTousEstSignale()
    {
        ecrire(m_utilisateur, ini(QStringLiteral("https://a.example"), kCleUtilisateur),
               QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        // The expected message is registered before the call that emits it; the test fails if it
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("readable by other users")));
        InstallationSettings::loadFor({});
    }

    void pourquoiIlsManquent_data()
    {
        QTest::addColumn<QString>("quoi");
        QTest::addColumn<InstallationSettingsError::Kind>("genre");
        QTest::addColumn<int>("chemins");
        // With no file at all the error lists the three places searched: the user's and the two of
        // the system. In the other rows it names one file.
        QTest::newRow("aucun fichier") << QString() << InstallationSettingsError::Kind::Missing << 3;
        QTest::newRow("un dossier a la place")
            << QStringLiteral("dossier") << InstallationSettingsError::Kind::Unreadable << 1;
        QTest::newRow("sans cle") << QStringLiteral("sans-cle") << InstallationSettingsError::Kind::Invalid << 1;
    }
    void pourquoiIlsManquent()
    {
        QFETCH(QString, quoi);
        QFETCH(InstallationSettingsError::Kind, genre);
        QFETCH(int, chemins);
        // A directory with the file's name exists but cannot be read as a file, which must not
        // pass for a missing one.
        if (quoi == QLatin1String("dossier"))
            QVERIFY(QDir().mkpath(m_systeme1 + QStringLiteral("/sefalu/installation.ini")));
        else if (quoi == QLatin1String("sans-cle"))
            ecrire(m_systeme1, ini(QStringLiteral("https://a.example"), {}), QFile::ReadOwner);
        try {
            InstallationSettings::loadFor({});
            QFAIL("settings were had");
        } catch (const InstallationSettingsError &erreur) {
            QCOMPARE(erreur.kind(), genre);
            QCOMPARE(erreur.paths().size(), chemins);
            QVERIFY(!QString::fromUtf8(erreur.what()).contains(QString::fromLatin1(kCleSysteme)));
        }
    }
};

QTEST_GUILESS_MAIN(TestInstallationSettings)
#include "tst_installationsettings.moc"
