// The yardstick of the start-up bench: a bare Qt Quick Controls window in the Material
// style, the smallest program of the same kind as Sefalu, started and measured the same way.
#include "RapportPremiereImage.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow {
            width: 420; height: 760; visible: true
            header: ToolBar { Label { text: "Sefalu"; anchors.centerIn: parent } }
            Label { anchors.centerIn: parent; text: "Bonjour" }
        }
    )");
    auto *fenetre =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!fenetre)
        return 1;
    RapportPremiereImage::suivre(*fenetre);
    return QGuiApplication::exec();
}
