pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Sefalu

// A sheet that rises from the bottom of the window, as tall as its content, with a title.
// Escape or a press outside closes it.
Drawer {
    id: feuille

    property string titre
    default property alias contenu: colonne.data

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(colonne.implicitHeight + 40, parent ? parent.height * 0.9 : colonne.implicitHeight + 40)
    dragMargin: 0
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: VoileModal {}
    focus: true
    parent: Overlay.overlay

    background: Rectangle {
        color: AppTheme.actuel.surface
        radius: 16
        // Square the bottom corners: only the top ones show.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    Column {
        id: colonne
        x: 20
        y: 24
        width: feuille.width - 40
        spacing: 16

        Label {
            objectName: "titreFeuille"
            width: parent.width
            text: feuille.titre
            color: AppTheme.actuel.texte
            font.pixelSize: 20
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
    }
}
