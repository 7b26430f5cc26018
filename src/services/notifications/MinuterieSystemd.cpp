/*
 * Generates a systemd timer and service pair, writes it to disk and has systemctl load or drop it.
 * File work runs on a worker thread and systemctl runs as an awaited child process, so the calling
 * thread is not blocked. Installing writes the files before systemd is told to reload; removal
 * disables the timer while its file still exists, then deletes and reloads. The systemctl runner
 * is injected as a function, and any non-zero status from it becomes a StateError that stops the
 * sequence.
 */
#include "MinuterieSystemd.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"

#include <QCoroDBus>
#include <QCoroFuture>
#include <QCoroProcess>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent>

namespace {
// Bounds the wait for systemctl, so one that hangs does not hold up its caller for good.
constexpr std::chrono::seconds limiteSystemctl{30};

void ecrireUnite(const QString &chemin, const QString &contenu)
{
    // The text goes to a temporary file that replaces the unit on commit. If opening, writing or
    // committing fails, the previous unit stays as it was.
    QSaveFile fichier(chemin);
    const QByteArray octets = contenu.toUtf8();
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() || !fichier.commit())
        throw StateError(QStringLiteral("Cannot write the unit %1: %2").arg(chemin, fichier.errorString()),
                         GenreErreur::FichierIllisible);
}
} // namespace

MinuterieSystemd::MinuterieSystemd(QString dossierUnites, QStringList commande, Systemctl systemctl)
    : m_dossierUnites(std::move(dossierUnites)),
      m_commande(std::move(commande)),
      m_systemctl(std::move(systemctl))
{}

QString MinuterieSystemd::dossierUnitesUtilisateur()
{
    QString configuration = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path is treated like an unset variable, as the XDG base directory rules require.
    if (configuration.isEmpty() || !QDir::isAbsolutePath(configuration))
        configuration = QDir::homePath() + QStringLiteral("/.config");
    return configuration + QStringLiteral("/systemd/user");
}

QCoro::Task<bool> MinuterieSystemd::instanceDisponible(QDBusConnection bus)
{
    if (!bus.isConnected())
        co_return false;
    // Asks the bus daemon itself, which answers without starting systemd if it is not there.
    QDBusMessage question =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    question << QStringLiteral("org.freedesktop.systemd1");
    const QDBusPendingCall appel = bus.asyncCall(question, 5000);
    const QDBusMessage reponse = co_await appel;
    // An error reply, including the one made after 5 seconds without an answer, means no instance.
    // An empty reply gives an invalid value, which reads as false.
    co_return reponse.type() == QDBusMessage::ReplyMessage &&reponse.arguments().value(0).toBool();
}

QCoro::Task<int> MinuterieSystemd::lancerSystemctl(QStringList arguments)
{
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (programme.isEmpty())
        co_return -1;
    QProcess processus;
    // Error output is merged into standard output, so the warning below shows what systemctl
    // complained about.
    processus.setProcessChannelMode(QProcess::MergedChannels);
    arguments.prepend(QStringLiteral("--user"));
    if (!co_await qCoro(processus).start(programme, arguments))
        co_return -1;
    co_await qCoro(processus).waitForFinished(limiteSystemctl);
    // The wait also ends at the time limit, so the process state decides whether systemctl really
    // finished.
    if (processus.state() != QProcess::NotRunning) {
        processus.kill();
        // The process object is local: it has to see its child end before it is destroyed.
        co_await qCoro(processus).waitForFinished();
        co_return -1;
    }
    const QByteArray sortie = processus.readAll().trimmed();
    // After a crash the exit code has no meaning, so this is reported like a run that could not
    // take place.
    if (processus.exitStatus() != QProcess::NormalExit)
        co_return -1;
    // The first argument is the "--user" prepended above, which the message already spells out.
    if (processus.exitCode() != 0)
        qCWarning(lcNotifications) << "systemctl --user" << arguments.mid(1) << "said:" << sortie;
    co_return processus.exitCode();
}

QString MinuterieSystemd::expressionCalendrier(QTime horaire, const QTimeZone &fuseau)
{
    // The seconds are the literal 00, so 07:05:42 gives 07:05:00. The zone's IANA id is written
    // along with the time, so systemd does not read it in the system zone.
    return QStringLiteral("*-*-* %1 %2")
        .arg(horaire.toString(QStringLiteral("HH:mm:00")), QString::fromLatin1(fuseau.id()));
}

// Wraps each word in double quotes and escapes it character by character. For example, the words
// /opt/a b and 50% become "/opt/a b" "50%%", which systemd splits back into two arguments. An
// empty word becomes "" and so keeps its place in the list.
QString MinuterieSystemd::ligneCommande(const QStringList &mots)
{
    QStringList cites;
    for (const QString &mot : mots) {
        QString cite = QStringLiteral("\"");
        for (const QChar c : mot) {
            switch (c.unicode()) {
            case u'\\':
                cite += QStringLiteral("\\\\");
                break;
            case u'"':
                cite += QStringLiteral("\\\"");
                break;
            case u'\n':
                cite += QStringLiteral("\\n");
                break;
            case u'\t':
                cite += QStringLiteral("\\t");
                break;
            case u'\r':
                cite += QStringLiteral("\\r");
                break;
            // Specifiers and variables are expanded even inside quotes.
            case u'%':
                cite += QStringLiteral("%%");
                break;
            case u'$':
                cite += QStringLiteral("$$");
                break;
            default:
                cite += c;
            }
        }
        cites << cite + QLatin1Char('"');
    }
    return cites.join(QLatin1Char(' '));
}

QString MinuterieSystemd::contenuTimer(QTime horaire, const QTimeZone &fuseau) const
{
    // AccuracySec narrows systemd's default window of one minute, within which it may delay a
    // timer. With Persistent=false, a time missed while the machine was off is not made up at the
    // next start.
    return QStringLiteral("# Written by Sefalu: its daily reading reminder. Sefalu rewrites or removes it.\n"
                          "[Unit]\n"
                          "Description=Sefalu daily reading reminder\n"
                          "\n"
                          "[Timer]\n"
                          "OnCalendar=%1\n"
                          "AccuracySec=1s\n"
                          "Persistent=false\n"
                          "Unit=%2\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=timers.target\n")
        .arg(expressionCalendrier(horaire, fuseau), nomService);
}

QString MinuterieSystemd::contenuService() const
{
    // With oneshot, the service is a command that runs to its end, not a daemon that stays up.
    return QStringLiteral("# Written by Sefalu: its daily reading reminder. Sefalu rewrites or removes it.\n"
                          "[Unit]\n"
                          "Description=Sefalu daily reading reminder\n"
                          "\n"
                          "[Service]\n"
                          "Type=oneshot\n"
                          "ExecStart=%1\n")
        .arg(ligneCommande(m_commande));
}

QString MinuterieSystemd::cheminTimer() const
{
    return m_dossierUnites + QLatin1Char('/') + nomTimer;
}

QString MinuterieSystemd::cheminService() const
{
    return m_dossierUnites + QLatin1Char('/') + nomService;
}

QCoro::Task<> MinuterieSystemd::installer(QTime horaire, QTimeZone fuseau) const
{
    // The worker gets copies of the paths and texts, built beforehand on the calling thread, and
    // does not touch this object.
    auto ecriture = QtConcurrent::run([dossier = m_dossierUnites, timer = cheminTimer(), service = cheminService(),
                                       contenuT = contenuTimer(horaire, fuseau), contenuS = contenuService()] {
        if (!QDir().mkpath(dossier))
            throw StateError(QStringLiteral("Cannot create the unit directory %1").arg(dossier),
                             GenreErreur::FichierIllisible);
        // The service is written first, so a failure here does not leave a new timer pointing at a
        // service that was not written.
        ecrireUnite(service, contenuS);
        ecrireUnite(timer, contenuT);
    });
    // A failed write throws here, before systemctl is called.
    co_await ecriture;
    // (Named lists: GCC 12 cannot take a braced list inside a co_await expression.)
    const QStringList rechargement{QStringLiteral("daemon-reload")};
    const QStringList activation{QStringLiteral("enable"), QStringLiteral("--now"), nomTimer};
    // systemd must reread its unit files before it can enable the timer just written.
    co_await systemctl(rechargement);
    co_await systemctl(activation);
    qCInfo(lcNotifications) << "Daily reminder timer set:" << expressionCalendrier(horaire, fuseau);
}

QCoro::Task<> MinuterieSystemd::retirer(bool avecSystemctl) const
{
    auto presence = QtConcurrent::run([timer = cheminTimer()] { return QFile::exists(timer); });
    // Noted before anything is deleted: the answer decides both the disable below and the reload
    // at the end, when the file is gone.
    const bool installe = co_await presence;
    const QStringList arret{QStringLiteral("disable"), QStringLiteral("--now"), nomTimer};
    // Disabling needs the unit file, whose [Install] section tells systemd which links to drop. If
    // it fails, the exception leaves both files in place.
    if (avecSystemctl && installe)
        co_await systemctl(arret);
    auto suppression = QtConcurrent::run([timer = cheminTimer(), service = cheminService()] {
        for (const QString &chemin : {timer, service}) {
            // A file that is already absent is no error, so a removal interrupted halfway can be
            // run again.
            if (QFile::exists(chemin) && !QFile::remove(chemin))
                throw StateError(QStringLiteral("Cannot remove the unit %1").arg(chemin),
                                 GenreErreur::FichierIllisible);
        }
    });
    co_await suppression;
    const QStringList rechargement{QStringLiteral("daemon-reload")};
    if (avecSystemctl && installe)
        co_await systemctl(rechargement);
}

QCoro::Task<> MinuterieSystemd::systemctl(QStringList arguments) const
{
    const int statut = co_await m_systemctl(arguments);
    // Covers -1 (not run, crashed or timed out) as well as systemctl's own failure codes.
    if (statut != 0)
        throw StateError(QStringLiteral("systemctl --user %1 failed (status %2)")
                             .arg(arguments.join(QLatin1Char(' ')), QString::number(statut)));
}
