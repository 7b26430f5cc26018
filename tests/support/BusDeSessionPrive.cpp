/*
 * Runs a private dbus-daemon as a child process. demarrer() writes a configuration into the
 * temporary directory, starts the daemon on it and keeps the address it prints; connecter() then
 * opens connections to that address, so demarrer() has to succeed first.
 */
#include "BusDeSessionPrive.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>

// Asks the daemon to stop and kills it if it still runs after 5 seconds. This comes before the
// members are destroyed, so the daemon is stopped before its directory is removed.
BusDeSessionPrive::~BusDeSessionPrive()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
}

bool BusDeSessionPrive::demarrer()
{
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (programme.isEmpty()) {
        m_erreur = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    const QString configuration = m_dossier.filePath(QStringLiteral("session.conf"));
    QFile fichier(configuration);
    if (!m_dossier.isValid() || !fichier.open(QIODevice::WriteOnly)) {
        m_erreur = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    // %1 becomes the temporary directory, where the daemon picks the socket's name itself; the
    // full address is therefore known only from its output.
    fichier.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                      .arg(m_dossier.path())
                      .toUtf8());
    // Flushes the text to disk before the daemon reads it.
    fichier.close();

    // With --nofork the daemon stays this direct child, so m_daemon's state and signals concern
    // the real process.
    m_daemon.start(programme,
                   {QStringLiteral("--config-file=") + configuration, QStringLiteral("--print-address"),
                    QStringLiteral("--nofork")});
    if (!m_daemon.waitForStarted(5000)) {
        m_erreur = m_daemon.errorString();
        return false;
    }
    QByteArray sortie;
    const QDeadlineTimer limite(10000);
    // The address may arrive in pieces, so output is gathered up to a newline, for 10 seconds in
    // all or until the daemon exits.
    while (!sortie.contains('\n') && !limite.hasExpired() && m_daemon.state() == QProcess::Running) {
        m_daemon.waitForReadyRead(static_cast<int>(limite.remainingTime()));
        sortie += m_daemon.readAllStandardOutput();
    }
    if (!sortie.contains('\n')) {
        m_erreur =
            QStringLiteral("dbus-daemon gave no address: ") + QString::fromLocal8Bit(m_daemon.readAllStandardError());
        return false;
    }
    m_adresse = QString::fromUtf8(sortie.left(sortie.indexOf('\n')).trimmed());
    return true;
}

QDBusConnection BusDeSessionPrive::connecter(const QString &nom) const
{
    return QDBusConnection::connectToBus(m_adresse, nom);
}
