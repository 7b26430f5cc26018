pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The chapters of a book as a grid of square tiles numbered from 1: five a row in a narrow
// window, and on a wider one as many tiles of the theme's size as fit in the width it is
// given, so that a whole book's chapters show at once. With the keyboard in the grid, the
// arrows move between tiles and Enter or Space opens the one marked.
GridView {
    id: grille

    property int nbChapitres: 0
    readonly property real ecart: 10

    signal chapitreChoisi(int chapitre)

    clip: true
    // The tiles' block centred in the width left over by whole columns.
    readonly property real reste: width - 2 * (16 - ecart / 2) - colonnes * cellWidth
    leftMargin: 16 - ecart / 2 + Math.floor(reste / 2)
    rightMargin: 16 - ecart / 2 + Math.ceil(reste / 2)
    topMargin: 16 - ecart / 2
    bottomMargin: 16 - ecart / 2
    readonly property real largeurUtile: width - 2 * (16 - ecart / 2)
    readonly property int colonnes: Math.max(5, Math.floor(largeurUtile / (AppTheme.tailleTuile + ecart)))
    cellWidth: Math.floor(largeurUtile / colonnes)
    cellHeight: cellWidth
    boundsBehavior: Flickable.StopAtBounds
    model: nbChapitres
    ScrollBar.vertical: ScrollBar {}
    keyNavigationEnabled: true
    Keys.onReturnPressed: if (currentIndex >= 0) chapitreChoisi(currentIndex + 1)
    Keys.onEnterPressed: if (currentIndex >= 0) chapitreChoisi(currentIndex + 1)
    Keys.onSpacePressed: if (currentIndex >= 0) chapitreChoisi(currentIndex + 1)

    delegate: Item {
        id: cellule
        required property int index

        width: grille.cellWidth
        height: grille.cellHeight

        ItemDelegate {
            id: tuile
            objectName: "chapitre_" + (cellule.index + 1)
            focusPolicy: Qt.TabFocus
            anchors.fill: parent
            anchors.margins: grille.ecart / 2
            padding: 0
            Accessible.name: qsTr("Chapitre %1").arg(cellule.index + 1)
            background: Rectangle {
                radius: 8
                color: AppTheme.actuel.conteneurPrimaire
                border.width: tuile.visualFocus || (grille.activeFocus && cellule.GridView.isCurrentItem) ? 2 : 0
                border.color: AppTheme.actuel.anneauFocus
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: AppTheme.actuel.surConteneurPrimaire
                    opacity: tuile.down ? 0.12 : tuile.hovered ? 0.06 : 0
                }
            }
            contentItem: Label {
                text: cellule.index + 1
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: AppTheme.actuel.surConteneurPrimaire
                font.pixelSize: 16
                font.bold: true
            }
            onClicked: grille.chapitreChoisi(cellule.index + 1)
        }
    }
}
