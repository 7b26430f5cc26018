/*
 * Builds a PostgreSQL cluster under a temporary directory and drives it through the command-line
 * tools, which lancer() runs one at a time. demarrer() prepares the directories, runs initdb, then
 * goes through relancer(), which also serves to start the cluster again after arreter(). The flag
 * m_demarre follows the outcome of those start and stop commands and decides whether the
 * destructor has a cluster to stop. A failed step leaves its reason in m_erreur.
 */
#include "PostgresJetable.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>

namespace {

bool estRoot()
{
    return ::geteuid() == 0;
}

// Hands the tree at path to the postgres system user.
bool donnerAPostgres(const QString &path, QString &erreur)
{
    const passwd *utilisateur = ::getpwnam("postgres");
    if (utilisateur == nullptr) {
        erreur = QStringLiteral("no \"postgres\" system user (install the postgresql package)");
        return false;
    }
    std::error_code ignore;
    // Changes the owner of what lies under the directory; the directory itself is not part of the
    // iteration and is done last.
    for (const auto &entree : std::filesystem::recursive_directory_iterator(path.toStdString(), ignore)) {
        if (::chown(entree.path().c_str(), utilisateur->pw_uid, utilisateur->pw_gid) != 0)
            return false;
    }
    return ::chown(QFile::encodeName(path).constData(), utilisateur->pw_uid, utilisateur->pw_gid) == 0;
}

} // namespace

PostgresJetable::PostgresJetable()
    : m_dossier(QDir::tempPath() + QStringLiteral("/sefalu-pg-XXXXXX"))
{
    m_donnees = m_dossier.filePath(QStringLiteral("donnees"));
    m_socket = m_dossier.filePath(QStringLiteral("socket"));
}

PostgresJetable::~PostgresJetable()
{
    // The cluster must stop before m_dossier is destroyed, which deletes the data files and the
    // socket.
    if (m_demarre)
        lancer(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), m_donnees, QStringLiteral("-m"), QStringLiteral("immediate"),
                QStringLiteral("-w"), QStringLiteral("stop")});
}

QString PostgresJetable::dossierBinaires()
{
    const QString choisi = qEnvironmentVariable("SEFALU_PG_BINDIR");
    return choisi.isEmpty() ? QStringLiteral("/usr/lib/postgresql/15/bin") : choisi;
}

bool PostgresJetable::lancer(const QString &programme, const QStringList &arguments, int delaiMs)
{
    const QString chemin = dossierBinaires() + QLatin1Char('/') + programme;
    if (!QFileInfo(chemin).isExecutable()) {
        m_erreur = chemin + QStringLiteral(" not found (install the postgresql package, or set SEFALU_PG_BINDIR)");
        return false;
    }
    QProcess processus;
    processus.setProcessChannelMode(QProcess::MergedChannels);
    // The working directory is one the postgres user can enter when the command runs under that
    // user.
    processus.setWorkingDirectory(m_dossier.path());
    if (estRoot())
        processus.start(QStringLiteral("runuser"),
                        QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), chemin} +
                            arguments);
    else
        processus.start(chemin, arguments);
    // A program that cannot start also ends here, since waitForFinished() then returns false;
    // errorString() tells that case from a command that ran and printed its own message.
    if (!processus.waitForFinished(delaiMs) || processus.exitStatus() != QProcess::NormalExit ||
        processus.exitCode() != 0) {
        m_erreur = programme + QStringLiteral(" failed: ") + QString::fromLocal8Bit(processus.readAll()).trimmed() +
            processus.errorString();
        // Only a timeout leaves the process running. It is killed and waited for, because
        // processus is destroyed on return.
        if (processus.state() != QProcess::NotRunning)
            processus.kill();
        processus.waitForFinished();
        return false;
    }
    return true;
}

bool PostgresJetable::demarrer()
{
    if (!m_dossier.isValid() || !QDir().mkpath(m_socket)) {
        m_erreur = QStringLiteral("cannot make a temporary directory");
        return false;
    }
    // The hand-over follows mkpath, so that the socket directory changes owner too, and precedes
    // initdb, which runs as postgres and creates its data directory here.
    if (estRoot() && !donnerAPostgres(m_dossier.path(), m_erreur)) {
        if (m_erreur.isEmpty())
            m_erreur = QStringLiteral("cannot hand ") + m_dossier.path() + QStringLiteral(" to postgres");
        return false;
    }
    return lancer(QStringLiteral("initdb"),
                  {QStringLiteral("-D"), m_donnees, QStringLiteral("-U"), QStringLiteral("postgres"),
                   QStringLiteral("--auth=trust"), QStringLiteral("--no-sync"), QStringLiteral("--no-locale"),
                   QStringLiteral("-E"), QStringLiteral("UTF8")}) &&
        relancer();
}

bool PostgresJetable::relancer()
{
    // No TCP port: only the socket in our directory. Without fsync, a commit outlives the
    // server's processes (the tests stop them at once) though not the machine's.
    const QString options = QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off "
                                           "-c full_page_writes=off")
                                .arg(m_socket);
    // With -w, pg_ctl returns once the server accepts connections or after 60 seconds, so callers
    // can connect as soon as this is true.
    m_demarre = lancer(QStringLiteral("pg_ctl"),
                       {QStringLiteral("-D"), m_donnees, QStringLiteral("-l"),
                        m_dossier.filePath(QStringLiteral("journal.log")), QStringLiteral("-o"), options,
                        QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")});
    return m_demarre;
}

bool PostgresJetable::arreter()
{
    const bool arrete = lancer(QStringLiteral("pg_ctl"),
                               {QStringLiteral("-D"), m_donnees, QStringLiteral("-m"), QStringLiteral("immediate"),
                                QStringLiteral("-w"), QStringLiteral("stop")});
    // A failed stop counts as still running, so the destructor tries again.
    m_demarre = !arrete;
    return arrete;
}

bool PostgresJetable::creerBase(const QString &nom)
{
    return lancer(QStringLiteral("createdb"),
                  {QStringLiteral("-h"), m_socket, QStringLiteral("-U"), QStringLiteral("postgres"), nom});
}

QString PostgresJetable::uri(const QString &base) const
{
    // The host is a directory path, so its slashes are percent-encoded: /tmp/a becomes %2Ftmp%2Fa.
    return QStringLiteral("postgresql://postgres@/%1?host=%2")
        .arg(base, QString::fromUtf8(QUrl::toPercentEncoding(m_socket)));
}
