pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Side-by-side segments, one of them selected, in a rounded frame. Choosing the selected one
// again emits nothing.
Rectangle {
    id: selecteur

    // [{ valeur: "fr", texte: "Français" }, ...]
    property var segments: []
    property string valeur

    signal choisi(string valeur)

    implicitHeight: 40
    implicitWidth: rangee.implicitWidth
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: AppTheme.actuel.texteSecondaire

    RowLayout {
        id: rangee
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: selecteur.segments
            // Radio buttons, so that a screen reader hears which one is on; a click does not
            // check one by itself: the choice comes back through `valeur`.
            delegate: RadioButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selectionne: modelData.valeur === selecteur.valeur
                objectName: "segment_" + modelData.valeur
                focusPolicy: Qt.TabFocus
                checkable: true
                autoExclusive: false
                checked: selectionne
                onToggled: checked = Qt.binding(() => segment.selectionne)
                indicator: null
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.texte
                Accessible.checked: selectionne
                background: Item {
                    readonly property color teinte: segment.selectionne
                        ? AppTheme.actuel.conteneurPrimaire
                        : (segment.hovered ? AppTheme.actuel.surfaceConteneurHaute : "transparent")
                    readonly property bool premier: segment.index === 0
                    readonly property bool dernier: segment.index === selecteur.segments.length - 1
                    // Rounded on the frame's outer ends only.
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: (parent.premier || parent.dernier) ? selecteur.radius - 1 : 0
                        color: parent.teinte
                    }
                    Rectangle {
                        visible: parent.premier !== parent.dernier
                        x: parent.premier ? parent.width / 2 : 1
                        y: 1
                        width: parent.width / 2 - 1
                        height: parent.height - 2
                        color: parent.teinte
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 2
                        visible: segment.visualFocus
                        radius: (parent.premier || parent.dernier) ? selecteur.radius - 2 : 0
                        color: "transparent"
                        border.width: 2
                        border.color: AppTheme.actuel.accent
                    }
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: AppTheme.actuel.texteSecondaire
                    }
                }
                contentItem: RowLayout {
                    spacing: 6
                    Item { Layout.fillWidth: true }
                    Icone {
                        visible: segment.selectionne
                        nom: "check"
                        taille: 18
                        color: AppTheme.actuel.surConteneurPrimaire
                    }
                    Label {
                        text: segment.modelData.texte
                        color: segment.selectionne ? AppTheme.actuel.surConteneurPrimaire : AppTheme.actuel.texte
                        font.pixelSize: 14
                        font.weight: Font.Medium
                    }
                    Item { Layout.fillWidth: true }
                }
                onClicked: {
                    if (!selectionne)
                        selecteur.choisi(modelData.valeur)
                }
            }
        }
    }
}
