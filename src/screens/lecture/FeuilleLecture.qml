pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Sefalu

// A sheet that rises from the bottom of the window, as tall as its content, with a title;
// on a wide window it keeps the width of the centred column, under the text it acts on.
// Escape or a press outside closes it.
Drawer {
    id: feuille

    property string titre
    default property alias contenu: colonne.data

    edge: Qt.BottomEdge
    // The screen the sheet belongs to: on a wide window the sheet stands over its centred
    // column, not over the rail beside it. Without one, the window's centre.
    property Item zone: null

    width: parent ? AppTheme.largeurLisible(zone ? zone.width : parent.width) : 0
    x: {
        if (!parent)
            return 0
        if (!zone)
            return (parent.width - width) / 2
        // A mapping is no binding: the window's width, which moves the screen (the rail comes
        // and goes), is read here so that a resize places the sheet again.
        return parent.width > 0 ? zone.mapToItem(parent, (zone.width - width) / 2, 0).x : 0
    }
    height: Math.min(colonne.implicitHeight + 40, parent ? parent.height * 0.9 : colonne.implicitHeight + 40)
    dragMargin: 0
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // A bottom sheet's veil is only as wide as the sheet, and only a press on the veil closes
    // it: this one reaches the window's sides, and so does the press that closes it.
    Overlay.modal: Item {
        id: emplacementVoile
        containmentMask: voile
        VoileModal {
            id: voile
            x: -emplacementVoile.x
            y: -emplacementVoile.y
            width: feuille.parent ? feuille.parent.width : 0
            height: feuille.parent ? feuille.parent.height : 0
        }
    }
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
            textFormat: Text.PlainText
            text: feuille.titre
            color: AppTheme.actuel.texte
            font.pixelSize: 20
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
    }
}
