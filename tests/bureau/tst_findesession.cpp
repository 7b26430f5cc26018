// The real program as a child process: the window's size and place survive a session that
// ends without the reader quitting. SIGTERM (logging out) and SIGINT end the run cleanly,
// storing them on the way; a process killed outright keeps what was stored once the window
// held still.
#include "TestEnvironment.h"
#include "data/preferences/PreferencesService.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <memory>

class TestFinDeSession : public QObject
{
    Q_OBJECT

private:
    // Where a window manager, not the program, put the window: given to the toolkit on
    // the command line, applied when the window is first shown, after the program put it
    // back where the preferences said.
    static constexpr QRect placeeAilleurs{60, 40, 460, 530};
    static constexpr QRect enregistree{20, 30, 500, 540};

    static std::optional<QRect> geometrieLue(const QString &fichier)
    {
        return PreferencesService(fichier).getGeometrieFenetre();
    }

    // The window's own area as the toolkit placed it: its size, and its corner inside the
    // frame whose corner was given.
    static bool placeLaOuElleEst(const std::optional<QRect> &lue)
    {
        if (!lue)
            return false;
        const QPoint ecart = lue->topLeft() - placeeAilleurs.topLeft();
        return lue->size() == placeeAilleurs.size() && ecart.x() >= 0 && ecart.y() >= 0 &&
            ecart.manhattanLength() <= 40;
    }

    static QByteArray decrire(const std::optional<QRect> &lue)
    {
        return lue ? QStringLiteral("stored %1,%2 %3x%4")
                         .arg(lue->x())
                         .arg(lue->y())
                         .arg(lue->width())
                         .arg(lue->height())
                         .toUtf8()
                   : QByteArrayLiteral("nothing stored");
    }

private Q_SLOTS:
    void fin_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("attendreLEnregistrement");
        QTest::newRow("SIGTERM as the session ends") << int(SIGTERM) << false;
        QTest::newRow("SIGINT from a terminal") << int(SIGINT) << false;
        QTest::newRow("killed once the window held still") << int(SIGKILL) << true;
    }

    void fin()
    {
        QFETCH(int, signal);
        QFETCH(bool, attendreLEnregistrement);
        TestEnvironment environnement;
        // The file the program reads with --data-dir.
        const QString preferences = environnement.dataFile(QStringLiteral("preferences.ini"));
        {
            PreferencesService avant(preferences);
            avant.setGeometrieFenetre(enregistree, false);
            avant.sync();
        }

        const QString installation = environnement.dataFile(QStringLiteral("installation-test.ini"));
        {
            QFile fichier(installation);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            fichier.write("[server]\nbase_url=http://127.0.0.1:9\n[bible]\nkey=" + TestEnvironment::cle +
                          "\n[support]\nwhatsapp=237600000000\n[notifications]\napp_id=org.sefalu.Sefalu\n"
                          "activator=7a1d3c52-6a8e-4c55-9d7e-2f3f3a1b9c10\n");
        }

        QProcess sefalu;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        variables.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("sefalu.app.debug=true"));
        variables.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), environnement.assetsRoot());
        sefalu.setProcessEnvironment(variables);
        QByteArray journal;
        connect(&sefalu, &QProcess::readyReadStandardError, this, [&] { journal += sefalu.readAllStandardError(); });
        QSignalSpy fini(&sefalu, &QProcess::finished);
        const QString geometrie = QStringLiteral("%1x%2+%3+%4")
                                      .arg(placeeAilleurs.width())
                                      .arg(placeeAilleurs.height())
                                      .arg(placeeAilleurs.x())
                                      .arg(placeeAilleurs.y());
        sefalu.start(QStringLiteral(SEFALU_APP),
                     {QStringLiteral("--config"), installation, QStringLiteral("--data-dir"),
                      environnement.paths().dataDir(), QStringLiteral("-qwindowgeometry"), geometrie});
        QVERIFY(sefalu.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(journal.contains("Main window shown"), journal.constData(), 30000);

        if (attendreLEnregistrement)
            QTRY_VERIFY_WITH_TIMEOUT(placeLaOuElleEst(geometrieLue(preferences)), 10000);
        ::kill(pid_t(sefalu.processId()), signal);
        QVERIFY(fini.wait(30000));
        if (signal != SIGKILL) {
            // Ended the way quitting ends it: every thread joined, nothing cut short.
            QCOMPARE(sefalu.exitStatus(), QProcess::NormalExit);
            QCOMPARE(sefalu.exitCode(), 0);
        }
        const std::optional<QRect> lue = geometrieLue(preferences);
        QVERIFY2(placeLaOuElleEst(lue), decrire(lue).constData());
        QCOMPARE(PreferencesService(preferences).getFenetreMaximisee(), false);
    }
};

QTEST_GUILESS_MAIN(TestFinDeSession)
#include "tst_findesession.moc"
