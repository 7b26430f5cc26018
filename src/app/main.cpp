#include "data/database/SqlCipherEngine.h"
#include "core/errors/SefaluError.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Sefalu"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SEFALU_VERSION));

    try {
        SqlCipherEngine::verifier();
    } catch (const SefaluError &error) {
        std::fprintf(stderr, "Sefalu cannot start: the SQLCipher engine is not usable: %s\n", error.what());
        return 1;
    }

    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Sefalu/app/Main.qml")));
    return app.exec();
}
