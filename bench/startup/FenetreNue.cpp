// The yardstick of the start-up bench: a bare Qt Quick Controls window in the Material
// style, the smallest program of the same kind as Sefalu, started and measured the same way.
// With --search, 3 s after its first frame it shows a second page with a text field, a
// drop-down and a list, as Sefalu opens its search tab, then types in the field, then goes
// back to the first page (the second one kept, as Sefalu keeps its tabs).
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
            id: fenetre
            property bool seconde: false
            width: 420; height: 760; visible: true
            header: ToolBar { Label { text: "Sefalu"; anchors.centerIn: parent } }
            property bool secondeVue: false
            onSecondeChanged: if (seconde) secondeVue = true
            Label { anchors.centerIn: parent; text: "Bonjour"; visible: !fenetre.seconde }
            Loader {
                anchors.fill: parent
                active: fenetre.secondeVue
                visible: fenetre.seconde
                sourceComponent: Column {
                    TextField { objectName: "champ"; width: parent.width; placeholderText: "Rechercher" }
                    ComboBox { width: parent.width; model: ["Tous", "Ancien", "Nouveau"] }
                    ListView { width: parent.width; height: 400; model: 20; delegate: ItemDelegate { text: "Ligne " + index } }
                }
            }
        }
    )");
    auto *fenetre =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!fenetre)
        return 1;
    std::vector<RapportPremiereImage::Etape> etapes;
    if (QCoreApplication::arguments().contains(QStringLiteral("--search"))) {
        etapes = {{"action", [fenetre] { fenetre->setProperty("seconde", true); }},
                  {"searched",
                   [fenetre] {
                       if (QObject *champ = fenetre->findChild<QObject *>(QStringLiteral("champ")))
                           champ->setProperty("text", QStringLiteral("love"));
                   }},
                  {"back", [fenetre] { fenetre->setProperty("seconde", false); }}};
    }
    RapportPremiereImage::suivre(*fenetre, std::move(etapes));
    return QGuiApplication::exec();
}
