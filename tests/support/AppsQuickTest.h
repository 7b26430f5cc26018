#pragma once

#include "TestEnvironment.h"
#include "core/utils/HorlogeFixe.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QQmlEngine;
class SefaluApp;

// The apps of a Qt Quick test run: each QML file's engine gets its own SefaluApp on a
// throw-away installation (fixture Bibles, French interface), kept until the run ends.
// Every app stands on the same day, `jour`, whatever the machine's date.
class AppsQuickTest
{
public:
    // Port 9 (discard) answers nothing: no content server unless the run gives one.
    explicit AppsQuickTest(QUrl serveur = QUrl(QStringLiteral("http://127.0.0.1:9")));
    ~AppsQuickTest();

    void setServeur(const QUrl &serveur) { m_serveur = serveur; }

    // 15 January 2025, 10:00 local time: the verse of the day is the rotation's 15th.
    static QDateTime jour() { return QDateTime(QDate(2025, 1, 15), QTime(10, 0)); }

    // A new installation, changed by `preparer` (its Bibles, say) before the app opens it,
    // then an app on it attached to `engine`.
    void attacher(QQmlEngine &engine, const std::function<void(TestEnvironment &)> &preparer = {});

    // Sets the Material style and loads the icon font, as the app's start does.
    static void preparerApplication();

private:
    QUrl m_serveur;
    HorlogeFixe m_horloge{jour()};
    std::vector<std::unique_ptr<TestEnvironment>> m_environnements;
    std::vector<std::unique_ptr<SefaluApp>> m_apps;
};
