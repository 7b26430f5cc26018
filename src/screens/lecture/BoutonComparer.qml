pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The reading bar's "Compare": shows, or takes away, a second Bible beside the first. It is
// there only while a chapter is open, the screen leaves room for two columns and another
// Bible is installed.
ToolButton {
    id: bouton

    property EtatComparaison comparaison
    // A chapter is open.
    property bool enLecture: false

    visible: enLecture && comparaison !== null && comparaison.largeurSuffisante && comparaison.choix.length > 0
    focusPolicy: Qt.TabFocus
    leftPadding: 12
    rightPadding: 12
    readonly property bool actif: comparaison !== null && comparaison.active
    text: qsTr("Comparer")
    font.bold: true
    Material.foreground: AppTheme.actuel.barreTitreTexte
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: actif
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: actif ? qsTr("Lire une seule Bible") : qsTr("Lire une autre Bible à côté")
    background: Rectangle {
        implicitHeight: 36
        radius: 18
        color: bouton.actif ? Qt.rgba(1, 1, 1, 0.18) : bouton.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
    }
    onClicked: comparaison.active = !comparaison.active
}
