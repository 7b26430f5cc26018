// Runs the Qt Quick tests of one suite, built once per suite: SEFALU_SUITE_QUICK names the
// suite (see PreparationsQuick.cpp for what each prepares), QUICK_TEST_SOURCE_DIR holds its
// tst_*.qml files, and SEFALU_HORS_LIGNE builds the variant where no server answers.
#include "AppsQuickTest.h"
#include "PreparationsQuick.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

#ifdef SEFALU_HORS_LIGNE
constexpr bool horsLigne = true;
#else
constexpr bool horsLigne = false;
#endif

class Preparation : public QObject
{
    Q_OBJECT

public:
    explicit Preparation(std::unique_ptr<PreparationQuick> suite)
        : m_suite(std::move(suite))
    {}

public Q_SLOTS:
    void applicationAvailable() { m_suite->application(m_apps); }
    void qmlEngineAvailable(QQmlEngine *engine) { m_suite->moteur(*engine, m_apps); }

private:
    // The suite's servers outlive the apps that talk to them.
    std::unique_ptr<PreparationQuick> m_suite;
    AppsQuickTest m_apps;
};

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    auto suite = preparationQuick(QStringLiteral(SEFALU_SUITE_QUICK), horsLigne);
    if (!suite) {
        std::fprintf(stderr, "No Qt Quick test suite is named %s\n", SEFALU_SUITE_QUICK);
        return 2;
    }
    Preparation preparation(std::move(suite));
    return quick_test_main_with_setup(argc, argv, SEFALU_SUITE_QUICK, QUICK_TEST_SOURCE_DIR, &preparation);
}

#include "ExecuteurQuick.moc"
