pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The navigation between the tabs: one destination per entry of `destinations`
// ({ texte, icone }), the selected one with its filled icon on a gold pill. A bar along
// the bottom of a narrow window; a rail down its left side when `rail` is set (wide
// windows). One item either way: the window's first frame builds only one of them.
Rectangle {
    id: barre

    required property var destinations
    property int indexCourant: 0
    // Drawn as a rail on the left instead of a bar at the bottom.
    property bool rail: false

    // Emitted when the reader picks a destination.
    signal destinationChoisie(int index)

    // The rail's destinations stand one under the other from its top, each this tall.
    readonly property int hauteurEntreeRail: 72

    implicitHeight: 80
    implicitWidth: 88
    color: AppTheme.actuel.barreNavigation
    Behavior on color {
        ColorAnimation { duration: AppTheme.dureeTransition }
    }

    // The edge towards the content: the top of the bar, the right of the rail.
    Rectangle {
        x: barre.rail ? barre.width - 1 : 0
        width: barre.rail ? 1 : barre.width
        height: barre.rail ? barre.height : 1
        color: AppTheme.actuel.separateur
    }

    Repeater {
        model: barre.destinations

        // Placed by plain bindings: equal shares of the bar, whatever the length of each
        // label, or a column of equal entries down the rail.
        delegate: BoutonNavigation {
            required property var modelData
            required property int index

            x: barre.rail ? 0 : Math.round(index * barre.width / barre.destinations.length)
            y: barre.rail ? 16 + index * barre.hauteurEntreeRail : 12
            width: barre.rail ? barre.width - 1 : Math.round((index + 1) * barre.width / barre.destinations.length) - x
            height: barre.rail ? barre.hauteurEntreeRail - 8 : barre.height - 28
            objectName: "onglet" + index
            text: modelData.texte
            icone: modelData.icone
            selectionne: index === barre.indexCourant
            onClicked: barre.destinationChoisie(index)
        }
    }

    // A tab button: a control tells a screen reader its own type's role, whatever it declares.
    component BoutonNavigation: TabButton {
        id: bouton

        property string icone
        property bool selectionne

        readonly property color teinte: selectionne ? AppTheme.actuel.navigationActive
                                                    : AppTheme.actuel.navigationInactive

        // Reached with Tab; a click leaves no focus on it, so Space still scrolls the page.
        focusPolicy: Qt.TabFocus
        checkable: false
        // None of the style's tab padding: the label has the whole destination's width.
        padding: 0
        spacing: 0
        Accessible.role: Accessible.PageTab
        Accessible.name: text
        Accessible.selected: selectionne

        // Plain items placed by anchors: the bar is part of the window's first frame.
        contentItem: Item {
            Rectangle {
                id: pilule
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 32
                radius: 16
                color: bouton.selectionne ? AppTheme.actuel.indicateurNavigation
                                          : bouton.hovered || bouton.visualFocus
                                            ? Qt.rgba(bouton.teinte.r, bouton.teinte.g, bouton.teinte.b, 0.08)
                                            : "transparent"
                // The keyboard focus ring.
                border.width: bouton.visualFocus ? 2 : 0
                border.color: AppTheme.actuel.anneauFocus

                Icone {
                    anchors.centerIn: parent
                    nom: bouton.icone
                    contour: !bouton.selectionne
                    color: bouton.teinte
                }
            }

            Label {
                anchors.top: pilule.bottom
                anchors.topMargin: 4
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                horizontalAlignment: Text.AlignHCenter
                text: bouton.text
                // Long labels shrink a little in a narrow window before they are cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                elide: Text.ElideRight
                color: bouton.teinte
                font.pixelSize: 12
                // The regular weight for every label: the selected one stands out by its
                // pill, its filled icon and its colour. (A medium weight, which the usual
                // desktop fonts draw as regular anyway, cost a second font lookup on the
                // window's first frame.)
                font.weight: Font.Normal
            }
        }
    }
}
