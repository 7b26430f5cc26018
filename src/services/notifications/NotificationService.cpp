/*
 * Plans the daily reading reminder and shows or withdraws the notice for a plan that is behind.
 * The public operations go through init(), which creates the notification server object and
 * resumes a stored time; planning then arms the in-process timer, stores the time and, where
 * possible, installs the systemd user timer. The in-process path runs armer, reprogrammer,
 * echeanceAtteinte, posterRappel, sharing m_horaire and m_echeance. The coroutines hold a QPointer
 * to the service, since it can be destroyed while they are suspended, and test it before touching
 * its members again.
 */
#include "NotificationService.h"

#include "ServeurNotifications.h"
#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "core/utils/TacheDetachee.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>
#include <chrono>

namespace {
// The in-process timer looks at the clock at least this often, so that a suspended machine
// or a changed clock does not make the reminder late by hours.
constexpr qint64 pasMaximalMs = std::chrono::milliseconds(std::chrono::minutes(15)).count();
} // namespace

NotificationService::NotificationService(const AppPaths &paths, const Horloge &horloge, QObject *parent,
                                         QString idApplication, QString fichierInstallation)
    : QObject(parent),
      m_paths(paths),
      m_horloge(horloge),
      m_fuseau(RappelQuotidien::fuseau()),
      m_idApplication(std::move(idApplication)),
      // Absolute: the timer's command runs from another directory.
      m_fichierInstallation(fichierInstallation.isEmpty() ? QString()
                                                          : QFileInfo(fichierInstallation).absoluteFilePath()),
      m_journal(RappelQuotidien::cheminJournal(paths))
{
    // One shot per wait: echeanceAtteinte has to call reprogrammer to keep the chain going.
    m_minuterie.setSingleShot(true);
    // Qt's coarse timers may be off by 5 %, which is 45 s on a 15 minute wait.
    m_minuterie.setTimerType(Qt::PreciseTimer);
    connect(&m_minuterie, &QTimer::timeout, this, &NotificationService::echeanceAtteinte);
}

NotificationService::~NotificationService() = default;

QCoro::Task<> NotificationService::init()
{
    if (m_initialise)
        co_return;
    QPointer<NotificationService> vivant(this);
    // Created before the first suspension, so an overlapping init() finds it and does not make a
    // second one.
    if (!m_serveur)
        m_serveur = new ServeurNotifications(m_bus.value_or(QDBusConnection::sessionBus()), m_idApplication, this);
    const bool systemd = co_await MinuterieSystemd::instanceDisponible(m_serveur->bus());
    if (!vivant)
        co_return;
    m_systemd = systemd;
    // The reminder planned in an earlier run goes on while this one runs.
    auto lecture = QtConcurrent::run([journal = m_journal] { return RappelQuotidien::lireHoraire(journal); });
    std::optional<QTime> horaire;
    try {
        horaire = co_await lecture;
    } catch (const SefaluError &erreur) {
        qCWarning(lcNotifications) << "Daily reminder not resumed:" << erreur.message();
    }
    if (!vivant)
        co_return;
    // A time planned while the file was being read is newer than the stored one and wins.
    if (horaire && !m_horaire)
        armer(*horaire);
    m_initialise = true;
}

QCoro::Task<> NotificationService::planifierRappelQuotidien(int heure, int minute)
{
    if (heure < 0 || heure > 23 || minute < 0 || minute > 59)
        throw InvalidInputError(QStringLiteral("Reminder time %1:%2 is not a time of day")
                                    .arg(QString::number(heure), QString::number(minute)));
    QPointer<NotificationService> vivant(this);
    co_await init();
    if (!vivant)
        co_return;
    const QTime horaire(heure, minute);
    // Armed before the file and systemd steps: if one of them throws, the in-process reminder
    // still runs.
    armer(horaire);
    // On a pool thread, because taking the file's lock can block for seconds.
    auto ecriture =
        QtConcurrent::run([journal = m_journal, horaire] { RappelQuotidien::enregistrerHoraire(journal, horaire); });
    co_await ecriture;
    if (!vivant || !m_systemd)
        co_return;
    // A local copy, kept in the coroutine frame, so the installation does not depend on this
    // object staying alive.
    const MinuterieSystemd minuterieSysteme = minuterie();
    if (!QFileInfo(minuterieSysteme.programme()).isExecutable()) {
        qCWarning(lcNotifications) << "No" << minuterieSysteme.programme()
                                   << "to run: the reminder comes only while Sefalu runs";
        co_return;
    }
    co_await minuterieSysteme.installer(horaire, m_fuseau);
}

QCoro::Task<> NotificationService::annulerRappelQuotidien()
{
    QPointer<NotificationService> vivant(this);
    co_await init();
    if (!vivant)
        co_return;
    desarmer();
    auto ecriture =
        QtConcurrent::run([journal = m_journal] { RappelQuotidien::enregistrerHoraire(journal, std::nullopt); });
    co_await ecriture;
    if (!vivant)
        co_return;
    // Called without systemd too, with false, so that unit files left on disk are still removed.
    const MinuterieSystemd minuterieSysteme = minuterie();
    co_await minuterieSysteme.retirer(m_systemd);
    if (vivant)
        co_await m_serveur->fermer(idRappelQuotidien);
}

QCoro::Task<> NotificationService::notifierSiRetard(PlanLecture plan, int chapitresLus)
{
    QPointer<NotificationService> vivant(this);
    co_await init();
    if (!vivant)
        co_return;
    // With 10 chapters expected by now, 9 read shows the notice and 10 withdraws it.
    if (chapitresLus < plan.chapitresAttendus(m_horloge.maintenant()))
        co_await m_serveur->afficher(idRetard, RappelQuotidien::titre, RappelQuotidien::corpsRetard(plan.nom));
    else
        co_await m_serveur->fermer(idRetard);
}

QDateTime NotificationService::prochaineOccurrence(int heure, int minute) const
{
    const QDateTime maintenant = m_horloge.maintenant().toTimeZone(m_fuseau);
    QDateTime occurrence(maintenant.date(), QTime(heure, minute), m_fuseau);
    // For 07:00: at 06:30 this gives today, at exactly 07:00:00.000 the present moment, a
    // millisecond later tomorrow. Neither zone that fuseau() returns has daylight saving, so 86400
    // s lands on the same time of day.
    if (occurrence < maintenant)
        occurrence = occurrence.addSecs(86400);
    return occurrence;
}

MinuterieSystemd NotificationService::minuterie() const
{
    QString programme = m_reglagesMinuterie.programme;
    if (programme.isEmpty())
        programme = QCoreApplication::applicationDirPath() + QStringLiteral("/sefalu-cli");
    // The same data and installation as this run: the timer's command inherits neither its
    // options nor its environment.
    QStringList commande{programme, QStringLiteral("remind"), QStringLiteral("--data-dir"),
                         QFileInfo(m_paths.dataDir()).absoluteFilePath()};
    if (!m_fichierInstallation.isEmpty())
        commande << QStringLiteral("--config") << m_fichierInstallation;
    commande << QStringLiteral("--app-id") << m_idApplication;
    return MinuterieSystemd(m_reglagesMinuterie.dossierUnites, commande, m_reglagesMinuterie.systemctl);
}

void NotificationService::armer(QTime horaire)
{
    m_horaire = horaire;
    m_echeance = prochaineOccurrence(horaire.hour(), horaire.minute());
    reprogrammer();
}

void NotificationService::desarmer()
{
    // An empty m_horaire also makes echeanceAtteinte return at once, should a timeout still
    // arrive.
    m_horaire.reset();
    m_minuterie.stop();
}

void NotificationService::reprogrammer()
{
    // A reminder 40 minutes away is reached in waits of 15, 15 and 10 minutes; one already due
    // gives a wait of 0.
    const qint64 attente = std::clamp(m_horloge.maintenant().msecsTo(m_echeance), qint64(0), pasMaximalMs);
    m_minuterie.start(std::chrono::milliseconds(attente));
}

void NotificationService::echeanceAtteinte()
{
    if (!m_horaire)
        return;
    const QDateTime maintenant = m_horloge.maintenant();
    // An intermediate wake-up, or a clock set back: wait again for the same occurrence.
    if (maintenant < m_echeance) {
        reprogrammer();
        return;
    }
    // Woken on a later day (a machine that slept through it): that day's reminder is past.
    const QDate jour = maintenant.toTimeZone(m_fuseau).date();
    // Due at 07:00 and woken at 22:00 the same day, it is still posted; woken at 06:00 the next
    // day, it is skipped and 07:00 of that new day comes next.
    if (jour == m_echeance.date())
        detacher(posterRappel(jour));
    // Woken exactly on time, prochaineOccurrence returns the occurrence just handled; without the
    // push to the next day the timer would fire for it again.
    QDateTime suivante = prochaineOccurrence(m_horaire->hour(), m_horaire->minute());
    if (suivante <= m_echeance)
        suivante = m_echeance.addSecs(86400);
    m_echeance = suivante;
    reprogrammer();
}

QCoro::Task<> NotificationService::posterRappel(QDate jour)
{
    QPointer<NotificationService> vivant(this);
    bool poste = false;
    try {
        poste =
            co_await RappelQuotidien::posterSiPasEncore(*m_serveur, m_journal, jour) == RappelQuotidien::Issue::Poste;
        if (poste)
            qCInfo(lcNotifications) << "Daily reminder posted for" << jour;
    } catch (const std::exception &erreur) {
        // The task is detached, so nobody awaits it to receive the error: it is logged, and the
        // signal below still goes out with false.
        qCWarning(lcNotifications) << "Daily reminder not posted:" << erreur.what();
    }
    if (vivant)
        Q_EMIT rappelDuJourTraite(poste);
}
