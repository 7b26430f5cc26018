// The reader's notifications against a real session bus (a private dbus-daemon) with a
// recording notification server on it, and the reminder's next occurrence on fixed clocks.
#include "BusDeSessionPrive.h"
#include "ServeurNotificationsEnregistreur.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "services/notifications/NotificationService.h"
#include "services/notifications/ServeurNotifications.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Drives NotificationService from outside and judges it by what reaches the other end of the bus.
// A slot usually takes a bench from banc(), awaits calls on the service, then compares the
// recorder's lists of posted, closed and still displayed notifications. Benches have their own
// directory, clock and recorder, while the bus daemon started in initTestCase is shared. Work that
// ends later, such as the reminder timer or a closing by the reader, is awaited through a signal
// spy. The next-occurrence slot needs no bus and checks the date arithmetic alone.
const QTimeZone kWat(QByteArrayLiteral("Africa/Lagos"));
const QString kCorpsRappel = QStringLiteral("C'est l'heure de ta lecture du jour 📖");
// The quoted name is the one planDixAttendus gives its plan; the two must change together.
const QString kCorpsRetard =
    QStringLiteral("Tu as pris du retard sur \"Psaumes en 30 jours\" — reprends dès que tu peux 💪");

// A wall-clock time in Lagos whatever the machine's own zone, so the rows mean the same
// everywhere.
QDateTime wat(int annee, int mois, int jour, int heure, int minute, int seconde = 0)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, minute, seconde), kWat);
}

// 30 chapters over 30 days, started 9 days and an hour ago: 10 chapters expected by now.
PlanLecture planDixAttendus(const QDateTime &maintenant)
{
    PlanLecture plan;
    plan.id = 4;
    plan.nom = QStringLiteral("Psaumes en 30 jours");
    plan.dureeJours = 30;
    plan.totalChapitres = 30;
    plan.chapitresParJour = 1.0;
    // With the bench clock at 10 March 07:00 this is 1 March 06:00: the tenth day is one hour old,
    // which at one chapter a day makes 10 expected. The extra hour keeps the count off the exact
    // nine-day edge.
    plan.dateDebut = maintenant.addDays(-9).addSecs(-3600);
    plan.dateFinPrevue = plan.dateDebut.addDays(30);
    plan.actif = true;
    return plan;
}
} // namespace

class TstNotifications : public QObject
{
    Q_OBJECT

private:
    // Held by unique_ptr so that its address stays put: the service follows later changes of
    // horloge, and the systemctl hook points to appelsSystemctl. The order of the members counts
    // too: paths is built from dossier, and the service is destroyed before the clock, the paths
    // and the directory it was given.
    struct Banc
    {
        QTemporaryDir dossier;
        AppPaths paths = AppPaths::custom(dossier.path(), dossier.path());
        // 07:00 is also the time the tests plan the reminder for, so it is due at once, without
        // any real waiting.
        HorlogeFixe horloge{wat(2025, 3, 10, 7, 0)};
        std::unique_ptr<ServeurNotificationsEnregistreur> serveur;
        std::unique_ptr<NotificationService> service;
        QList<QStringList> appelsSystemctl;
    };
    // A service on the private bus (or on `bus`), with its user timer kept in the test directory.
    std::unique_ptr<Banc> banc(bool avecServeur, std::optional<QDBusConnection> bus = std::nullopt);
    // Qt hands back the existing connection when a name is already in use. Fresh names keep
    // recorder and service on separate connections, so their calls really cross the bus.
    QString nomConnexion() { return QStringLiteral("tst-%1").arg(++m_connexions); }

    BusDeSessionPrive m_bus;
    int m_connexions = 0;

private Q_SLOTS:
    void initTestCase();
    void prochaineOccurrence_data();
    void prochaineOccurrence();
    void retardAfficheOuRetire_data();
    void retardAfficheOuRetire();
    void rappelUneFoisParJourEtRemplace();
    void sansServeurRienNEstPoste_data();
    void sansServeurRienNEstPoste();
    void serveurQuiDisparaitEnCoursDeRoute();
    void notificationFermeeParLeLecteur();
    void autresErreursDuServeurRemontent();
};

void TstNotifications::initTestCase()
{
    // A failure in this slot keeps the others from running, so a missing zone database shows up as
    // one clear message.
    QVERIFY2(kWat.isValid(), "the IANA time zone database (tzdata) is needed");
    QVERIFY2(m_bus.demarrer(), qPrintable(m_bus.erreur()));
}

// Builds the recorder before the service, so the server already holds its name when the service
// first looks for one. With avecServeur false, serveur stays null and must not be used.
std::unique_ptr<TstNotifications::Banc> TstNotifications::banc(bool avecServeur, std::optional<QDBusConnection> bus)
{
    auto b = std::make_unique<Banc>();
    if (avecServeur) {
        b->serveur = std::make_unique<ServeurNotificationsEnregistreur>(m_bus.connecter(nomConnexion()));
        // The QVERIFY macros return without a value, which this function cannot do, so a failed
        // setup ends the run.
        if (!b->serveur->enService())
            qFatal("the recording notification server could not take its name");
    }
    b->service = std::make_unique<NotificationService>(b->paths, b->horloge);
    // A bus given by the caller wins; otherwise the service gets its own connection to the private
    // daemon.
    b->service->utiliserBus(bus.value_or(m_bus.connecter(nomConnexion())));
    // Unit files would go to the bench's directory and systemctl is replaced by a recorder, so the
    // user's own systemd is left alone.
    b->service->utiliserMinuterie(
        {.dossierUnites = b->dossier.filePath(QStringLiteral("unites")),
         .programme = QStringLiteral("/usr/bin/true"),
         .systemctl = [appels = &b->appelsSystemctl](QStringList arguments) -> QCoro::Task<int> {
             // The list belongs to the bench on the heap, so the captured pointer still holds
             // after banc() returns. The result 0 stands for a successful systemctl.
             appels->append(arguments);
             co_return 0;
         }});
    return b;
}

// heureDeLaMachine is the expected instant as a clock in the zone of maintenant shows it.
void TstNotifications::prochaineOccurrence_data()
{
    QTest::addColumn<QDateTime>("maintenant");
    QTest::addColumn<int>("heure");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QDateTime>("attendu");
    QTest::addColumn<QTime>("heureDeLaMachine");

    const QTimeZone utcPlus3(3 * 3600);
    QTest::newRow("06:59 WAT: today") << wat(2025, 3, 10, 6, 59) << 7 << 0 << wat(2025, 3, 10, 7, 0) << QTime(7, 0);
    QTest::newRow("07:01 WAT: tomorrow") << wat(2025, 3, 10, 7, 1) << 7 << 0 << wat(2025, 3, 11, 7, 0) << QTime(7, 0);
    // The limit itself still counts as today; one second later, in the next row, it is tomorrow.
    QTest::newRow("07:00 exactly: today") << wat(2025, 3, 10, 7, 0) << 7 << 0 << wat(2025, 3, 10, 7, 0) << QTime(7, 0);
    QTest::newRow("one second past: tomorrow")
        << wat(2025, 3, 10, 7, 0, 1) << 7 << 0 << wat(2025, 3, 11, 7, 0) << QTime(7, 0);
    // 08:30 in UTC+3 is 06:30 in Lagos, so today's 07:00 is still to come, and it reads 09:00 on
    // that machine.
    QTest::newRow("machine in UTC+3: 09:00 there")
        << QDateTime(QDate(2025, 3, 10), QTime(8, 30), utcPlus3) << 7 << 0 << wat(2025, 3, 10, 7, 0) << QTime(9, 0);
    // 10:30 in UTC+3 is 08:30 in Lagos, past the reminder, though the machine's date is the same
    // as above.
    QTest::newRow("machine in UTC+3, 08:30 WAT already there")
        << QDateTime(QDate(2025, 3, 10), QTime(10, 30), utcPlus3) << 7 << 0 << wat(2025, 3, 11, 7, 0) << QTime(9, 0);
    QTest::newRow("month end") << wat(2025, 1, 31, 7, 30) << 7 << 0 << wat(2025, 2, 1, 7, 0) << QTime(7, 0);
    // 21:00 is past 20:45, so the next day is taken, which in 2024 is 29 February and not 1 March.
    QTest::newRow("leap day") << wat(2024, 2, 28, 21, 0) << 20 << 45 << wat(2024, 2, 29, 20, 45) << QTime(20, 45);
    QTest::newRow("year end") << wat(2025, 12, 31, 23, 59) << 0 << 0 << wat(2026, 1, 1, 0, 0) << QTime(0, 0);
    // 00:30 on 1 January in UTC+3 is 22:30 on 31 December in Lagos. The day must be taken after
    // converting to Lagos time; the machine's date would give a reminder 24 hours late.
    QTest::newRow("new year in UTC+3, still the old year in WAT")
        << QDateTime(QDate(2026, 1, 1), QTime(0, 30), utcPlus3) << 23 << 0 << wat(2025, 12, 31, 23, 0) << QTime(1, 0);
}

void TstNotifications::prochaineOccurrence()
{
    QFETCH(QDateTime, maintenant);
    QFETCH(int, heure);
    QFETCH(int, minute);
    QFETCH(QDateTime, attendu);
    QFETCH(QTime, heureDeLaMachine);

    const QTemporaryDir dossier;
    const AppPaths paths = AppPaths::custom(dossier.path(), dossier.path());
    const HorlogeFixe horloge(maintenant);
    // Neither a bus nor a timer is set up, as the calculation needs only the clock.
    const NotificationService service(paths, horloge);
    QCOMPARE(service.fuseauPlanification().id(), QByteArrayLiteral("Africa/Lagos"));

    const QDateTime occurrence = service.prochaineOccurrence(heure, minute);
    QCOMPARE(occurrence, attendu);
    // QDateTime compares instants whatever their zones, so the zone needs its own check.
    QCOMPARE(occurrence.timeZone(), kWat);
    QCOMPARE(occurrence.toTimeZone(maintenant.timeZone()).time(), heureDeLaMachine);
}

// The limit is strict: 9 of 10 is late, exactly 10 is not.
void TstNotifications::retardAfficheOuRetire_data()
{
    QTest::addColumn<int>("chapitresLus");
    QTest::addColumn<bool>("enRetard");
    QTest::newRow("9 read of 10 expected: shown") << 9 << true;
    QTest::newRow("10 read of 10 expected: withdrawn") << 10 << false;
    QTest::newRow("ahead of the plan: withdrawn") << 14 << false;
}

void TstNotifications::retardAfficheOuRetire()
{
    QFETCH(int, chapitresLus);
    QFETCH(bool, enRetard);
    auto b = banc(true);
    const PlanLecture plan = planDixAttendus(b->horloge.maintenant());
    // The rows rest on this figure, so it is checked before the notices are.
    QCOMPARE(plan.chapitresAttendus(b->horloge.maintenant()), 10);

    // Nothing read yet is late in each row, so both outcomes start from a notice already on
    // screen.
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 0));
    QCOMPARE(b->serveur->notifications().size(), 1);
    const auto premiere = b->serveur->notifications().first();
    QCOMPARE(premiere.application, QStringLiteral("Sefalu"));
    // In the desktop notification protocol, 0 here asks for a new notification, not a replacement.
    QCOMPARE(premiere.remplace, 0u);
    QCOMPARE(premiere.icone, QString());
    QCOMPARE(premiere.titre, QStringLiteral("Sefalu"));
    QCOMPARE(premiere.corps, kCorpsRetard);
    QCOMPARE(premiere.actions, QStringList());
    QCOMPARE(premiere.indications,
             (QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("org.sefalu.Sefalu")}}));

    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, chapitresLus));
    if (enRetard) {
        // Shown again in the place of the first one.
        QCOMPARE(b->serveur->notifications().size(), 2);
        // The service has to hand back the id the server returned, so that the reader sees one
        // notice and not a pile.
        QCOMPARE(b->serveur->notifications().last().remplace, premiere.idRendu);
        QCOMPARE(b->serveur->notifications().last().corps, kCorpsRetard);
        QCOMPARE(b->serveur->fermetures(), QList<uint>());
        QCOMPARE(b->serveur->affichees(), QSet<uint>{premiere.idRendu});
    } else {
        QCOMPARE(b->serveur->notifications().size(), 1);
        // Catching up closes the notice by the same id and posts nothing in its place.
        QCOMPARE(b->serveur->fermetures(), QList<uint>{premiere.idRendu});
        QVERIFY(b->serveur->affichees().isEmpty());
        // Nothing left to withdraw: no call at all.
        AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, chapitresLus));
        // The id is forgotten once closed, so a second withdrawal finds nothing to send.
        QCOMPARE(b->serveur->fermetures().size(), 1);
    }
}

// The steps share one data directory, whose journal carries the planned time and the day already
// served from one call, and one service, to the next.
void TstNotifications::rappelUneFoisParJourEtRemplace()
{
    auto b = banc(true);
    // The spy has to exist before the call, because the signal may come while the call is still
    // being awaited.
    QSignalSpy traite(b->service.get(), &NotificationService::rappelDuJourTraite);

    // 07:00 on the clock: the reminder is due now, and the in-process timer posts it.
    AttenteSynchrone::attendre(b->service->planifierRappelQuotidien(7, 0));
    QVERIFY(!traite.isEmpty() || traite.wait()); // may come while scheduling is awaited
    // The signal's flag tells whether a notification was posted. Taking the entry out also empties
    // the spy; left there, it would satisfy the next check before the new signal came.
    QCOMPARE(traite.takeFirst().value(0).toBool(), true);
    QCOMPARE(b->serveur->notifications().size(), 1);
    const auto premier = b->serveur->notifications().first();
    QCOMPARE(premier.application, QStringLiteral("Sefalu"));
    QCOMPARE(premier.titre, QStringLiteral("Sefalu"));
    QCOMPARE(premier.corps, kCorpsRappel);
    QCOMPARE(premier.remplace, 0u);

    // Scheduled again the same day (a plan created at 07:00): not a second time today.
    AttenteSynchrone::attendre(b->service->planifierRappelQuotidien(7, 0));
    QVERIFY(!traite.isEmpty() || traite.wait());
    // The signal still comes on a repeated planning, but with false: the day was handled and
    // nothing was posted.
    QCOMPARE(traite.takeFirst().value(0).toBool(), false);
    QCOMPARE(b->serveur->notifications().size(), 1);

    // The next day it comes again, in the place of yesterday's.
    b->horloge.regler(wat(2025, 3, 11, 7, 0));
    AttenteSynchrone::attendre(b->service->planifierRappelQuotidien(7, 0));
    QVERIFY(!traite.isEmpty() || traite.wait());
    QCOMPARE(b->serveur->notifications().size(), 2);
    QCOMPARE(b->serveur->notifications().last().remplace, premier.idRendu);
    QCOMPARE(b->serveur->affichees().size(), 1);

    // A later run resumes the reminder planned before, without being asked again.
    b->horloge.regler(wat(2025, 3, 12, 7, 0));
    // A second service on the same paths and clock stands for a new start of the app. It learns
    // the planned time only from the journal.
    NotificationService relance(b->paths, b->horloge);
    relance.utiliserBus(m_bus.connecter(nomConnexion()));
    QSignalSpy traiteRelance(&relance, &NotificationService::rappelDuJourTraite);
    AttenteSynchrone::attendre(relance.init());
    QVERIFY(!traiteRelance.isEmpty() || traiteRelance.wait());
    QCOMPARE(traiteRelance.takeFirst().value(0).toBool(), true);
    QCOMPARE(b->serveur->notifications().size(), 3);

    // Cancelled: withdrawn, and a later run has nothing to resume.
    AttenteSynchrone::attendre(b->service->annulerRappelQuotidien());
    // A replacement keeps its id, so the id of the first day is still the one to close.
    QCOMPARE(b->serveur->fermetures(), QList<uint>{premier.idRendu});
    // Cancelling removes the planned time from the journal itself, which is what init() would
    // resume from.
    QCOMPARE(RappelQuotidien::lireHoraire(RappelQuotidien::cheminJournal(b->paths)), std::nullopt);
    // No user instance of systemd on this bus: no timer units.
    QVERIFY(b->appelsSystemctl.isEmpty());
    QVERIFY(!QFileInfo::exists(b->dossier.filePath(QStringLiteral("unites"))));
}

void TstNotifications::sansServeurRienNEstPoste_data()
{
    QTest::addColumn<bool>("sansBus");
    QTest::newRow("no notification server on the bus") << false;
    QTest::newRow("no session bus") << true;
}

void TstNotifications::sansServeurRienNEstPoste()
{
    QFETCH(bool, sansBus);
    std::optional<QDBusConnection> bus;
    if (sansBus) {
        // Nothing listens at this path, so the result is a connection object that is not
        // connected.
        bus = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), nomConnexion());
        QVERIFY(!bus->isConnected());
    }
    auto b = banc(false, bus);
    QSignalSpy traite(b->service.get(), &NotificationService::rappelDuJourTraite);
    const PlanLecture plan = planDixAttendus(b->horloge.maintenant());

    AttenteSynchrone::attendre(b->service->init());
    // The first call takes the late branch and the second the withdrawing one; without a server
    // both must end without an exception, which attendre would pass on.
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 0));
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 10));
    AttenteSynchrone::attendre(b->service->planifierRappelQuotidien(7, 0));
    QVERIFY(!traite.isEmpty() || traite.wait());
    // The reminder is still reported as handled, with false, so whoever waits for the signal is
    // not left hanging.
    QCOMPARE(traite.takeFirst().value(0).toBool(), false);
    AttenteSynchrone::attendre(b->service->annulerRappelQuotidien());
}

void TstNotifications::serveurQuiDisparaitEnCoursDeRoute()
{
    auto b = banc(true);
    const PlanLecture plan = planDixAttendus(b->horloge.maintenant());
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 0));
    QCOMPARE(b->serveur->notifications().size(), 1);

    // The service holds an id from this server when it goes away. Posting and withdrawing must
    // then both end quietly.
    b->serveur->quitter();
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 0));
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 10));

    // Another server comes up: its ids start afresh, ours must not point into them.
    ServeurNotificationsEnregistreur suivant(m_bus.connecter(nomConnexion()));
    QVERIFY(suivant.enService());
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 0));
    QCOMPARE(suivant.notifications().size(), 1);
    // The id of the lost server is not reused: on the new one the same number could belong to
    // another notification.
    QCOMPARE(suivant.notifications().first().remplace, 0u);
}

void TstNotifications::notificationFermeeParLeLecteur()
{
    auto b = banc(true);
    const PlanLecture plan = planDixAttendus(b->horloge.maintenant());
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 0));
    const uint premier = b->serveur->notifications().first().idRendu;

    // The object that talks to the server is a child of the service; its signal is the only sign
    // here that a closing has been taken in.
    auto *serveur = b->service->findChild<ServeurNotifications *>();
    QVERIFY(serveur);
    QSignalSpy retiree(serveur, &ServeurNotifications::notificationRetiree);

    // Dismissed: the next notice is a new one, and there is nothing left to withdraw.
    b->serveur->fermerCommeLeLecteur(premier);
    // The server's closing signal crosses the bus later. Without this wait the next call could
    // still see the old id and ask for a replacement.
    QVERIFY(retiree.wait());
    // The signal carries the service's own fixed id for the late notice, not the number the server
    // gave.
    QCOMPARE(retiree.takeFirst().value(0).toInt(), int(NotificationService::idRetard));
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 0));
    QCOMPARE(b->serveur->notifications().last().remplace, 0u);
    b->serveur->fermerCommeLeLecteur(b->serveur->notifications().last().idRendu);
    QVERIFY(retiree.wait());
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 10));
    // The list holds only closings asked for by the service, so the reader's two do not appear in
    // it.
    QCOMPARE(b->serveur->fermetures(), QList<uint>());
}

// A missing server is passed over in silence, but a server that answers with an error makes the
// call throw, when posting and when withdrawing alike.
void TstNotifications::autresErreursDuServeurRemontent()
{
    auto b = banc(true);
    const PlanLecture plan = planDixAttendus(b->horloge.maintenant());
    b->serveur->echouerAvec(QStringLiteral("org.freedesktop.Notifications.Error.Refused"));
    QVERIFY_THROWS_EXCEPTION(StateError, AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 0)));

    // One post has to succeed in between, or there would be no id to withdraw and the last call
    // would not reach the server.
    b->serveur->echouerAvec({});
    AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 0));
    b->serveur->echouerAvec(QStringLiteral("org.freedesktop.DBus.Error.Failed"));
    QVERIFY_THROWS_EXCEPTION(StateError, AttenteSynchrone::attendre(b->service->notifierSiRetard(plan, 10)));
}

QTEST_GUILESS_MAIN(TstNotifications)
#include "tst_notifications.moc"
