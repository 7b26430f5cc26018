pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The title bar of a screen: brand background, white text and icons, no shadow, title
// centred. On a main tab it starts with the menu button that opens the side drawer.
ToolBar {
    id: barre

    property string titre
    // Shows the menu button at the start; it emits `menuDemande`.
    property bool boutonMenu: true
    // On a screen pushed over the tabs: a back arrow in its place, which emits `retourDemande`.
    property bool boutonRetour: false
    // Buttons at the end of the bar.
    default property alias actions: zoneActions.data
    // The title is a button (with a down arrow) that emits `titreDemande`; `titreAccessible`
    // is what a screen reader says of it.
    property bool titreActif: false
    property string titreAccessible: titre

    signal menuDemande()
    signal retourDemande()
    signal titreDemande()

    Material.foreground: AppTheme.actuel.barreTitreTexte
    implicitHeight: 56

    background: Rectangle {
        color: AppTheme.actuel.barreTitre
        Behavior on color {
            ColorAnimation { duration: AppTheme.dureeTransition }
        }
    }

    ToolButton {
        id: menu
        objectName: "boutonMenu"
        focusPolicy: Qt.TabFocus
        visible: barre.boutonMenu || barre.boutonRetour
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: barre.boutonRetour ? qsTr("Retour") : qsTr("Menu")
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: barre.boutonRetour ? qsTr("Retour") : qsTr("Menu")
        contentItem: Item {
            implicitWidth: 24
            implicitHeight: 24
            Icone {
                anchors.centerIn: parent
                nom: barre.boutonRetour ? "arrow_back" : "menu"
                color: AppTheme.actuel.barreTitreTexte
            }
        }
        onClicked: barre.boutonRetour ? barre.retourDemande() : barre.menuDemande()
    }

    Label {
        id: etiquetteTitre
        objectName: "titre"
        // Centred on the bar when it fits between the buttons; otherwise as close to the
        // centre as the buttons let it be, and shortened only when even that room is short.
        readonly property real debut: (menu.visible ? menu.width : 0) + 8
        readonly property real fin: parent.width - zoneActions.width - zoneActions.anchors.rightMargin - 8
                                    - (barre.titreActif ? 24 : 0)
        width: Math.max(0, Math.min(implicitWidth, fin - debut))
        x: Math.max(debut, Math.min((parent.width - width) / 2, fin - width))
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: barre.titre
        color: AppTheme.actuel.barreTitreTexte
        font.pixelSize: 20
        font.weight: Font.Medium
    }

    // The title as a button: the label and its arrow, pressed anywhere on them.
    AbstractButton {
        objectName: "boutonTitre"
        visible: barre.titreActif
        x: etiquetteTitre.x - 6
        width: etiquetteTitre.width + 30
        height: 40
        anchors.verticalCenter: parent.verticalCenter
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: barre.titreAccessible
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: barre.titreAccessible
        background: Rectangle {
            radius: 8
            color: AppTheme.actuel.barreTitreTexte
            opacity: parent.down ? 0.16 : parent.hovered ? 0.08 : 0
        }
        Icone {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            nom: "expand_more"
            color: AppTheme.actuel.barreTitreTexte
        }
        onClicked: barre.titreDemande()
    }

    RowLayout {
        id: zoneActions
        anchors.right: parent.right
        // Room between a text button ("Fulfulde") and the window's edge.
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
    }
}
