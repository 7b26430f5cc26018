pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The bottom navigation bar: one destination per entry of `destinations`
// ({ texte, icone }), the selected one with its filled icon on a gold pill.
Rectangle {
    id: barre

    required property var destinations
    property int indexCourant: 0

    // Emitted when the reader picks a destination.
    signal destinationChoisie(int index)

    implicitHeight: 80
    color: AppTheme.actuel.barreNavigation
    Behavior on color {
        ColorAnimation { duration: AppTheme.dureeTransition }
    }

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: AppTheme.actuel.separateur
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 16
        spacing: 0

        Repeater {
            model: barre.destinations

            delegate: BoutonNavigation {
                required property var modelData
                required property int index

                // Equal shares, whatever the length of each label.
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                objectName: "onglet" + index
                text: modelData.texte
                icone: modelData.icone
                selectionne: index === barre.indexCourant
                onClicked: barre.destinationChoisie(index)
            }
        }
    }

    component BoutonNavigation: AbstractButton {
        id: bouton

        property string icone
        property bool selectionne

        readonly property color teinte: selectionne ? AppTheme.actuel.navigationActive
                                                    : AppTheme.actuel.navigationInactive

        // Reached with Tab; a click leaves no focus on it, so Space still scrolls the page.
        focusPolicy: Qt.TabFocus
        checkable: false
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
                // One weight for every label: the selected one stands out by its pill,
                // its filled icon and its colour.
                font.weight: Font.Medium
            }
        }
    }
}
