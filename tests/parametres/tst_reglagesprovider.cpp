// The reminder time shared by the settings tab and the drawer: stored, then scheduled with the
// real notification service (its reminder file), refused outside a day; its display form; and
// the support link built from the installation's number.
#include "core/config/AppPaths.h"
#include "core/utils/HorlogeFixe.h"
#include "data/preferences/PreferencesService.h"
#include "providers/ReglagesProvider.h"
#include "services/notifications/NotificationService.h"
#include "services/notifications/RappelQuotidien.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The first two pairs check static functions on plain values; rappel() runs the provider with real
// preferences and a real notification service, where only the clock and systemctl are replaced.
class TstReglagesProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Hour and minute are both padded to two digits, so 6 and 5 give 06h05, and midnight is an
    // ordinary value rather than a sign of no time.
    void texteHeure_data()
    {
        QTest::addColumn<int>("heure");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("texte");
        QTest::newRow("6:05") << 6 << 5 << QStringLiteral("06h05");
        QTest::newRow("18:30") << 18 << 30 << QStringLiteral("18h30");
        QTest::newRow("midnight") << 0 << 0 << QStringLiteral("00h00");
    }

    void texteHeure()
    {
        QFETCH(int, heure);
        QFETCH(int, minute);
        QFETCH(QString, texte);
        QCOMPARE(ReglagesProvider::texteHeure(heure, minute), texte);
    }

    // An empty QUrl means that there is no link to open. A number is taken as it stands or
    // refused, never tidied up: +237 600 000 000 gives nothing, although its digits alone would be
    // accepted.
    void lienWhatsApp_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QUrl>("lien");
        QTest::newRow("digits") << QStringLiteral("237600000000") << QUrl(QStringLiteral("https://wa.me/237600000000"));
        QTest::newRow("none") << QString() << QUrl();
        QTest::newRow("plus and spaces") << QStringLiteral("+237 600 000 000") << QUrl();
        // Placed in a link unchecked, the slashes and dots would change its path instead of naming
        // a number.
        QTest::newRow("a path in it") << QStringLiteral("237/../x") << QUrl();
        QTest::newRow("too short") << QStringLiteral("12345") << QUrl();
    }

    void lienWhatsApp()
    {
        QFETCH(QString, numero);
        QFETCH(QUrl, lien);
        QCOMPARE(ReglagesProvider::lienPourNumero(numero), lien);
    }

    void rappel()
    {
        QTemporaryDir dossier;
        const AppPaths paths = AppPaths::custom(dossier.path(), dossier.path());
        const HorlogeFixe horloge(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
        PreferencesService preferences(paths.preferencesFile());
        NotificationService notifications(paths, horloge);
        // Unit files go to the temporary directory and systemctl always succeeds, so scheduling
        // can complete without touching the machine's timers.
        notifications.utiliserMinuterie({.dossierUnites = dossier.filePath(QStringLiteral("unites")),
                                         .programme = QStringLiteral("/usr/bin/true"),
                                         .systemctl = [](QStringList) -> QCoro::Task<int> { co_return 0; }});
        ReglagesProvider reglages(preferences, notifications, horloge, QStringLiteral("1.2.3"),
                                  QStringLiteral("237600000000"));
        // Nothing has been stored yet, so this is the default time.
        QCOMPARE(reglages.texteRappel(), QStringLiteral("07h00"));
        QCOMPARE(reglages.version(), QStringLiteral("1.2.3"));

        QSignalSpy change(&reglages, &ReglagesProvider::rappelChanged);
        QSignalSpy planifie(&reglages, &ReglagesProvider::rappelPlanifie);
        QVERIFY(reglages.definirRappel(6, 5));
        // The change is announced before definirRappel() returns, while scheduling finishes later,
        // through the event loop; hence the plain comparison here and the retrying one below.
        QCOMPARE(change.size(), 1);
        QCOMPARE(reglages.texteRappel(), QStringLiteral("06h05"));
        QTRY_COMPARE(planifie.size(), 1);
        QCOMPARE(planifie.constFirst(), (QVariantList{6, 5, true}));
        // Writes the values out before a second, independent instance reads the same file.
        preferences.sync();
        const PreferencesService relues(paths.preferencesFile());
        QCOMPARE(relues.getHeureRappel(), 6);
        QCOMPARE(relues.getMinuteRappel(), 5);
        // The time is kept in two places: the preferences, and the reminder file of the
        // notification service. Both must agree on 06:05.
        QCOMPARE(RappelQuotidien::lireHoraire(RappelQuotidien::cheminJournal(paths)), std::optional(QTime(6, 5)));

        // One step outside each limit tried: hour 24, hour -1 and minute 60. So 24:00 is not taken
        // as another way to write midnight.
        for (const auto &[heure, minute] : {std::pair{24, 0}, {-1, 0}, {7, 60}}) {
            QVERIFY(!reglages.definirRappel(heure, minute));
            QCOMPARE(reglages.texteRappel(), QStringLiteral("06h05"));
        }
        // Refused at once: a time asked afterwards is the next one scheduled.
        QVERIFY(reglages.definirRappel(6, 5));
        QTRY_COMPARE(planifie.size(), 2);
        // Asking for the time already set still schedules it, which makes the second entry. Had a
        // refused time been scheduled, it would have taken this place or raised the count above
        // two.
        QCOMPARE(planifie.at(1), (QVariantList{6, 5, true}));
        // The refused hours did not reach the preferences either.
        QCOMPARE(preferences.getHeureRappel(), 6);
    }
};

QTEST_GUILESS_MAIN(TstReglagesProvider)
#include "tst_reglagesprovider.moc"
