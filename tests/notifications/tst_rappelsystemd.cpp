// The daily reminder for when the app is closed: the systemd user timer and its service
// (written into a test directory, read back by systemd's own tools), and `sefalu-cli remind`
// posting through a recording notification server on a private bus.
#include "BusDeSessionPrive.h"
#include "ServeurNotificationsEnregistreur.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "services/notifications/MinuterieSystemd.h"
#include "services/notifications/NotificationService.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A named zone, not a fixed offset, because the expected OnCalendar lines below carry the zone's
// name. It is invalid when tzdata is absent, which initTestCase checks first.
const QTimeZone kWat(QByteArrayLiteral("Africa/Lagos"));

// A file that cannot be opened reads as a null string, so a missing unit file fails the contains()
// checks below, while a missing journal parses to an empty JSON object.
QString lireTexte(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()) : QString();
}

// What one run of the command left behind. The default status of -1 survives only when the run did
// not finish, so a check for 0 also catches a timeout.
struct Sortie
{
    int statut = -1;
    // Empty when standard output is not a JSON object; an absent key then reads as false or as an
    // empty string, which is why the cases check the status and the reason too.
    QJsonObject json;
    QString erreurs;
};
} // namespace

// All cases share one private bus, but each makes its own temporary directory, so unit files, the
// reminder journal and settings do not pass from one case to the next. In-process cases hand the
// service or the timer a fake systemctl, or just a test directory; command-line cases start the
// real executable and read its JSON.
class TstRappelSystemd : public QObject
{
    Q_OBJECT

private:
    // Runs `sefalu-cli remind` on `adresseBus` while this test's event loop serves the recorder.
    Sortie rappelerEnLigneDeCommande(const QString &dossierDonnees, const QString &adresseBus,
                                     const QStringList &options = {}, const QString &configEnvironnement = {});

    BusDeSessionPrive m_bus;
    // QtDBus registers connections by name for the whole process. Counting up (tst-1, tst-2, ...)
    // gives the recorder and the service of one case separate connections instead of one shared by
    // name.
    int m_connexions = 0;
    QString nomConnexion() { return QStringLiteral("tst-%1").arg(++m_connexions); }

private Q_SLOTS:
    void initTestCase();
    void unitesSelonLInstanceUtilisateur_data();
    void unitesSelonLInstanceUtilisateur();
    void systemdLitLesUnites_data();
    void systemdLitLesUnites();
    void echecDeSystemctlRemonte();
    void commandeRemindUneFoisParJour();
    void commandeRemindSansServeur_data();
    void commandeRemindSansServeur();
    void commandeRemindSelonInstallation_data();
    void commandeRemindSelonInstallation();
};

// A failure here makes Qt Test skip every case, since none can run without the zone or the bus.
void TstRappelSystemd::initTestCase()
{
    QVERIFY2(kWat.isValid(), "the IANA time zone database (tzdata) is needed");
    QVERIFY2(m_bus.demarrer(), qPrintable(m_bus.erreur()));
}

// Only the first row meets both conditions for writing units; each of the others takes one away,
// and must leave the disk and systemctl untouched.
void TstRappelSystemd::unitesSelonLInstanceUtilisateur_data()
{
    QTest::addColumn<bool>("instanceUtilisateur");
    QTest::addColumn<QString>("programme");
    const QString cli = QStringLiteral(SEFALU_CLI);
    QTest::newRow("systemd user instance on the bus") << true << cli;
    QTest::newRow("no user instance: in-process timer only") << false << cli;
    QTest::newRow("no sefalu-cli to run: in-process timer only")
        << true << QStringLiteral("/nonexistent/bin/sefalu-cli");
}

void TstRappelSystemd::unitesSelonLInstanceUtilisateur()
{
    QFETCH(bool, instanceUtilisateur);
    QFETCH(QString, programme);
    const QTemporaryDir dossier;
    // The space, the percent sign and the quotes each need different treatment in a unit file; the
    // settings path below adds a dollar sign.
    const QString donnees = dossier.filePath(QStringLiteral("données 100% \"à moi\""));
    const AppPaths paths = AppPaths::custom(donnees, dossier.path());
    // At 06:00 both times asked below, 07:30 and 21:05, are still ahead that day.
    const HorlogeFixe horloge(QDateTime(QDate(2025, 3, 10), QTime(6, 0), kWat));
    ServeurNotificationsEnregistreur serveur(m_bus.connecter(nomConnexion()));
    QVERIFY(serveur.enService());
    // Owning this name is all that stands for a systemd user instance here; no real systemd is
    // behind it.
    if (instanceUtilisateur)
        QVERIFY(serveur.prendreNom(QStringLiteral("org.freedesktop.systemd1")));

    // Declared before the service because the lambda captures it by reference: locals are
    // destroyed in reverse order, so the list outlives whatever may still call it.
    QList<QStringList> appels;
    // This run's installation settings, which the timer's command must read too.
    const QString installation = dossier.filePath(QStringLiteral("réglages $USER/installation.ini"));
    NotificationService service(paths, horloge, nullptr, QStringLiteral("org.example.Essai"), installation);
    service.utiliserBus(m_bus.connecter(nomConnexion()));
    const QString unites = dossier.filePath(QStringLiteral("systemd/user"));
    service.utiliserMinuterie({.dossierUnites = unites,
                               .programme = programme,
                               .systemctl = [&appels](QStringList arguments) -> QCoro::Task<int> {
                                   // The call is only recorded and reported as successful, so the
                                   // machine's own systemd is never asked to enable anything by
                                   // this case.
                                   appels.append(arguments);
                                   co_return 0;
                               }});

    // Waits for the whole coroutine, so the files and the recorded calls are final when they are
    // checked.
    AttenteSynchrone::attendre(service.planifierRappelQuotidien(7, 30));
    const QString timer = unites + QStringLiteral("/sefalu-rappel.timer");
    const QString unite = unites + QStringLiteral("/sefalu-rappel.service");
    // The programme comparison singles out the third row, whose executable does not exist.
    if (!instanceUtilisateur || programme != QLatin1String(SEFALU_CLI)) {
        QVERIFY(appels.isEmpty());
        QVERIFY(!QFile::exists(timer));
        return;
    }
    // The order matters: systemd has to reread its unit files before it can enable and start a
    // timer that was just written.
    QCOMPARE(appels,
             (QList<QStringList>{
                 {QStringLiteral("daemon-reload")},
                 {QStringLiteral("enable"), QStringLiteral("--now"), QStringLiteral("sefalu-rappel.timer")}}));
    const QString texteTimer = lireTexte(timer);
    // The newlines on both sides force a match on a whole line. With the zone in the expression,
    // 07:30 is read in Lagos time whatever zone the machine is set to.
    QVERIFY2(texteTimer.contains(QStringLiteral("\nOnCalendar=*-*-* 07:30:00 Africa/Lagos\n")), qPrintable(texteTimer));
    // With Persistent=false systemd does not make up for a run missed while the timer was
    // inactive, so a machine started at noon does not get the morning's reminder.
    QVERIFY(texteTimer.contains(QStringLiteral("\nPersistent=false\n")));
    QVERIFY(texteTimer.contains(QStringLiteral("\nWantedBy=timers.target\n")));
    const QString texteService = lireTexte(unite);
    // Each argument is quoted by itself. Inside, % becomes %% and $ becomes $$, which systemd
    // turns back into single characters, and a quote gets a backslash: the directory ending in
    // 100% "à moi" must appear as 100%% \"à moi\". Unescaped, $USER would be replaced by the
    // variable's value and the command would get another path.
    QVERIFY2(texteService.contains(
                 QStringLiteral("\nExecStart=\"") + programme + QStringLiteral("\" \"remind\" \"--data-dir\" \"") +
                 dossier.path() + QStringLiteral("/données 100%% \\\"à moi\\\"\" \"--config\" \"") + dossier.path() +
                 QStringLiteral("/réglages $$USER/installation.ini\" \"--app-id\" \"org.example.Essai\"\n")),
             qPrintable(texteService));

    // A new time rewrites the timer.
    appels.clear();
    AttenteSynchrone::attendre(service.planifierRappelQuotidien(21, 5));
    QVERIFY(lireTexte(timer).contains(QStringLiteral("\nOnCalendar=*-*-* 21:05:00 Africa/Lagos\n")));
    // Counted since the clear above: rescheduling makes two systemctl calls again, as the first
    // scheduling did.
    QCOMPARE(appels.size(), 2);

    appels.clear();
    AttenteSynchrone::attendre(service.annulerRappelQuotidien());
    // The reverse of installing: the timer is stopped and disabled while systemd still knows it,
    // and the reload then makes systemd notice that the files are gone.
    QCOMPARE(
        appels,
        (QList<QStringList>{{QStringLiteral("disable"), QStringLiteral("--now"), QStringLiteral("sefalu-rappel.timer")},
                            {QStringLiteral("daemon-reload")}}));
    QVERIFY(!QFile::exists(timer));
    QVERIFY(!QFile::exists(unite));
}

// The rows cover both ends of the day, a zone with an IANA name and plain UTC, and path characters
// that unit syntax treats specially: quotes, spaces, %, $, a backslash and a tab.
void TstRappelSystemd::systemdLitLesUnites_data()
{
    QTest::addColumn<QTime>("horaire");
    QTest::addColumn<QTimeZone>("fuseau");
    QTest::addColumn<QString>("dossierDonnees");
    QTest::newRow("07:00 West Africa Time") << QTime(7, 0) << kWat << QStringLiteral("plain");
    QTest::newRow("23:59, quotes, spaces, % and $ in the path")
        << QTime(23, 59) << kWat << QStringLiteral("a \"b\" 100%Z $HOME\\ c");
    QTest::newRow("midnight UTC (zone database missing)")
        << QTime(0, 0) << QTimeZone::utc() << QStringLiteral("tab\there");
}

// The other cases compare text with what the test expects; this one lets systemd's own parser
// judge it, and is skipped where that tool is not installed.
void TstRappelSystemd::systemdLitLesUnites()
{
    QFETCH(QTime, horaire);
    QFETCH(QTimeZone, fuseau);
    QFETCH(QString, dossierDonnees);
    const QString analyse = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    if (analyse.isEmpty())
        QSKIP("systemd-analyze is not installed");

    const QString expression = MinuterieSystemd::expressionCalendrier(horaire, fuseau);
    QProcess calendrier;
    calendrier.start(analyse, {QStringLiteral("calendar"), expression});
    QVERIFY(calendrier.waitForFinished(30000));
    const QString sortie = QString::fromUtf8(calendrier.readAllStandardOutput());
    QVERIFY2(calendrier.exitCode() == 0, qPrintable(QString::fromUtf8(calendrier.readAllStandardError())));
    // systemd prints the expression back in its canonical form. Finding ours there unchanged shows
    // that it was understood as written, with no part reinterpreted.
    QVERIFY2(sortie.contains(QStringLiteral("Normalized form: ") + expression), qPrintable(sortie));

    // The whole unit pair, with our command line: quoting, specifiers and variables accepted.
    const QTemporaryDir dossier;
    // The settings file named here is never created: verify reads the units without running the
    // command. It does check that the executable exists, hence the real SEFALU_CLI as first
    // argument.
    MinuterieSystemd minuterie(dossier.path(),
                               {QStringLiteral(SEFALU_CLI), QStringLiteral("remind"), QStringLiteral("--data-dir"),
                                dossier.filePath(dossierDonnees), QStringLiteral("--config"),
                                dossier.filePath(dossierDonnees + QStringLiteral("/installation.ini"))},
                               [](QStringList) -> QCoro::Task<int> { co_return 0; });
    AttenteSynchrone::attendre(minuterie.installer(horaire, fuseau));
    QProcess verification;
    verification.start(analyse, {QStringLiteral("verify"), minuterie.cheminTimer(), minuterie.cheminService()});
    QVERIFY(verification.waitForFinished(30000));
    // On failure the message joins systemd's complaint and the service text, so the badly quoted
    // argument can be seen in the log.
    QVERIFY2(verification.exitCode() == 0,
             qPrintable(QString::fromUtf8(verification.readAllStandardError()) + lireTexte(minuterie.cheminService())));
}

void TstRappelSystemd::echecDeSystemctlRemonte()
{
    const QTemporaryDir dossier;
    MinuterieSystemd minuterie(dossier.path(), {QStringLiteral("/usr/bin/true")},
                               [](QStringList arguments) -> QCoro::Task<int> {
                                   // The reload succeeds and only enabling fails, so the error
                                   // must come from the later step and not from the first call.
                                   co_return arguments.first() == QLatin1String("enable") ? 1 : 0;
                               });
    // The exception is thrown inside the coroutine and reaches the test through attendre(), which
    // rethrows it here.
    QVERIFY_THROWS_EXCEPTION(StateError, AttenteSynchrone::attendre(minuterie.installer(QTime(7, 0), kWat)));
}

Sortie TstRappelSystemd::rappelerEnLigneDeCommande(const QString &dossierDonnees, const QString &adresseBus,
                                                   const QStringList &options, const QString &configEnvironnement)
{
    QProcess cli;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // Points the child at the test's bus, so no reminder appears on the desktop of whoever runs
    // the tests.
    environnement.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresseBus);
    // Both variables are dropped from the inherited environment, so a developer's own setup cannot
    // decide the outcome; SEFALU_CONFIG returns only when the caller asks for it.
    environnement.remove(QStringLiteral("SEFALU_DATA_DIR"));
    environnement.remove(QStringLiteral("SEFALU_CONFIG"));
    if (!configEnvironnement.isEmpty())
        environnement.insert(QStringLiteral("SEFALU_CONFIG"), configEnvironnement);
    cli.setProcessEnvironment(environnement);
    // Connected before start(), so that the end of a very short run cannot be missed.
    QSignalSpy fini(&cli, &QProcess::finished);
    cli.start(QStringLiteral(SEFALU_CLI),
              QStringList{QStringLiteral("remind"), QStringLiteral("--data-dir"), dossierDonnees} + options);
    Sortie sortie;
    // Waiting on the signal keeps the event loop turning. QProcess::waitForFinished() would block
    // it, and the recorder, which lives in this process, could not answer the child. A child that
    // fails to start emits no finished signal, so it also ends here after 30 s with status -1.
    if (!fini.wait(30000))
        return sortie;
    sortie.statut = cli.exitCode();
    sortie.json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    sortie.erreurs = QString::fromUtf8(cli.readAllStandardError());
    return sortie;
}

// Each run is a new process, so the second can know about the first only through the data
// directory they share.
void TstRappelSystemd::commandeRemindUneFoisParJour()
{
    const QTemporaryDir dossier;
    ServeurNotificationsEnregistreur serveur(m_bus.connecter(nomConnexion()));
    QVERIFY(serveur.enService());

    const Sortie premiere = rappelerEnLigneDeCommande(dossier.path(), m_bus.adresse());
    QVERIFY2(premiere.statut == 0, qPrintable(premiere.erreurs));
    QCOMPARE(premiere.json.value(QStringLiteral("posted")).toBool(), true);
    QCOMPARE(serveur.notifications().size(), 1);
    const auto notification = serveur.notifications().first();
    QCOMPARE(notification.application, QStringLiteral("Sefalu"));
    QCOMPARE(notification.titre, QStringLiteral("Sefalu"));
    QCOMPARE(notification.corps, QStringLiteral("C'est l'heure de ta lecture du jour 📖"));
    // No settings file is given, so this is the default identifier;
    // commandeRemindSelonInstallation checks the configured one.
    QCOMPARE(notification.indications.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("org.sefalu.Sefalu"));

    const Sortie seconde = rappelerEnLigneDeCommande(dossier.path(), m_bus.adresse());
    QVERIFY2(seconde.statut == 0, qPrintable(seconde.erreurs));
    QCOMPARE(seconde.json.value(QStringLiteral("posted")).toBool(), false);
    QCOMPARE(seconde.json.value(QStringLiteral("reason")).toString(), QStringLiteral("already-posted-today"));
    QCOMPARE(serveur.notifications().size(), 1);

    // The app, at today's reminder time, finds it already out.
    const AppPaths paths = AppPaths::custom(dossier.path(), dossier.path());
    // The command ran on the machine's real clock, so the fixed clock must be on today's actual
    // date: with an invented date the service would look at another day and find no reminder
    // posted.
    const QDate aujourdhui = QDateTime::currentDateTime().toTimeZone(kWat).date();
    const HorlogeFixe horloge(QDateTime(aujourdhui, QTime(7, 0), kWat));
    NotificationService service(paths, horloge);
    service.utiliserBus(m_bus.connecter(nomConnexion()));
    // Keeps any unit file inside the temporary directory instead of the user's own systemd
    // directory.
    service.utiliserMinuterie({.dossierUnites = dossier.filePath(QStringLiteral("unites"))});
    QSignalSpy traite(&service, &NotificationService::rappelDuJourTraite);
    AttenteSynchrone::attendre(service.planifierRappelQuotidien(7, 0));
    // The due reminder may already be handled while scheduling is awaited.
    QTRY_COMPARE(traite.size(), 1);
    // The service reports the reminder as handled but not shown by itself, and the recorder still
    // holds just the one from the first run.
    QCOMPARE(traite.first().value(0).toBool(), false);
    QCOMPARE(serveur.notifications().size(), 1);
}

void TstRappelSystemd::commandeRemindSansServeur_data()
{
    QTest::addColumn<bool>("sansBus");
    QTest::newRow("no notification server on the bus") << false;
    QTest::newRow("no session bus") << true;
}

void TstRappelSystemd::commandeRemindSansServeur()
{
    QFETCH(bool, sansBus);
    const QTemporaryDir dossier;
    // Left uncreated on purpose: the command has to make it, and the permissions checked below are
    // those it chose.
    const QString donnees = dossier.filePath(QStringLiteral("donnees"));
    const Sortie sortie =
        rappelerEnLigneDeCommande(donnees, sansBus ? QStringLiteral("unix:path=/nonexistent/bus") : m_bus.adresse());
    // Having nobody to notify is a normal outcome, not a failure: a non-zero status would make
    // systemd mark the service as failed.
    QVERIFY2(sortie.statut == 0, qPrintable(sortie.erreurs));
    QCOMPARE(sortie.json.value(QStringLiteral("posted")).toBool(), false);
    QCOMPARE(sortie.json.value(QStringLiteral("reason")).toString(), QStringLiteral("no-notification-service"));
    // Nobody saw it: the day is not taken.
    const QJsonObject journal =
        QJsonDocument::fromJson(lireTexte(donnees + QStringLiteral("/rappel_quotidien.json")).toUtf8()).object();
    // A recorded day would make the later run answer already-posted-today. A journal that was
    // never written passes as well, since it reads as an empty object.
    QVERIFY2(!journal.contains(QStringLiteral("dernier_rappel")), QJsonDocument(journal).toJson().constData());
    // The data directory it made is the reader's alone.
    QCOMPARE(QFile::permissions(donnees) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
             QFile::Permissions());

    // A notification service appears later that day: the reminder is shown, once.
    ServeurNotificationsEnregistreur serveur(m_bus.connecter(nomConnexion()));
    QVERIFY(serveur.enService());
    // Both rows now use the working bus with the same data directory, so only what the failed
    // attempt stored could prevent this post.
    const Sortie ensuite = rappelerEnLigneDeCommande(donnees, m_bus.adresse());
    QVERIFY2(ensuite.statut == 0, qPrintable(ensuite.erreurs));
    QCOMPARE(ensuite.json.value(QStringLiteral("posted")).toBool(), true);
    QCOMPARE(serveur.notifications().size(), 1);
    const Sortie encore = rappelerEnLigneDeCommande(donnees, m_bus.adresse());
    QCOMPARE(encore.json.value(QStringLiteral("reason")).toString(), QStringLiteral("already-posted-today"));
    QCOMPARE(serveur.notifications().size(), 1);
}

void TstRappelSystemd::commandeRemindSelonInstallation_data()
{
    QTest::addColumn<bool>("parEnvironnement");
    QTest::newRow("--config FILE") << false;
    QTest::newRow("SEFALU_CONFIG") << true;
}

void TstRappelSystemd::commandeRemindSelonInstallation()
{
    QFETCH(bool, parEnvironnement);
    const QTemporaryDir dossier;
    const QString installation = dossier.filePath(QStringLiteral("mon installation.ini"));
    {
        // The inner block closes the file, which flushes it to disk before the command reads it.
        QFile fichier(installation);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        // The app_id differs from the default org.sefalu.Sefalu, so seeing it in the notification
        // proves that this file was read.
        fichier.write("[server]\nbase_url=http://127.0.0.1:9\n[bible]\nkey=" + QByteArray(48, 'k') +
                      "\n[notifications]\napp_id=org.example.Installe\n");
        QVERIFY(fichier.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    ServeurNotificationsEnregistreur serveur(m_bus.connecter(nomConnexion()));
    QVERIFY(serveur.enService());
    // The helper removes any inherited SEFALU_CONFIG, so each row has exactly one way to reach the
    // file: the variable or the option.
    const Sortie sortie = parEnvironnement
        ? rappelerEnLigneDeCommande(dossier.path(), m_bus.adresse(), {}, installation)
        : rappelerEnLigneDeCommande(dossier.path(), m_bus.adresse(), {QStringLiteral("--config"), installation});
    QVERIFY2(sortie.statut == 0, qPrintable(sortie.erreurs));
    QCOMPARE(sortie.json.value(QStringLiteral("posted")).toBool(), true);
    QCOMPARE(serveur.notifications().size(), 1);
    QCOMPARE(serveur.notifications().first().indications.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("org.example.Installe"));
}

// No display is needed, but a core application is: its event loop serves the bus and the child
// process.
QTEST_GUILESS_MAIN(TstRappelSystemd)
#include "tst_rappelsystemd.moc"
