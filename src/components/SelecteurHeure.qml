pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// A time of day to pick: hours and minutes on two wheels. The mouse wheel or a drag turns
// them; from the keyboard, Tab goes from one to the other, the arrows (and Page Up/Down for
// the minutes, by ten) turn them, Enter confirms and Escape cancels.
Dialog {
    id: dialog

    property string titre
    // What the wheels show when the picker opens.
    property int heure: 7
    property int minute: 0

    // A choice was confirmed; cancelling emits nothing.
    signal heureChoisie(int heure, int minute)

    function ouvrir(h: int, m: int) {
        heure = h
        minute = m
        roueHeures.currentIndex = h
        roueMinutes.currentIndex = m
        open()
    }

    function confirmer() {
        const h = roueHeures.currentIndex
        const m = roueMinutes.currentIndex
        close()
        heureChoisie(h, m)
    }

    objectName: "selecteurHeure"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: VoileModal {}
    title: titre
    onOpened: roueHeures.forceActiveFocus()

    component Roue: Tumbler {
        id: roue
        required property int nombre
        property string nomAccessible
        model: nombre
        visibleItemCount: 5
        wrap: true
        focusPolicy: Qt.StrongFocus
        implicitWidth: 72
        implicitHeight: 200
        // A tumbler tells a screen reader no role nor value: this twin, over it, is a spin box.
        Accessible.ignored: true
        Keys.onUpPressed: currentIndex = (currentIndex + nombre - 1) % nombre
        Keys.onDownPressed: currentIndex = (currentIndex + 1) % nombre
        Keys.onReturnPressed: dialog.confirmer()
        Keys.onEnterPressed: dialog.confirmer()
        delegate: Component {
            Label {
                id: chiffre
                required property int index
                readonly property real displacement: chiffre.Tumbler.displacement
                text: index < 10 ? "0" + index : String(index)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 28
                font.bold: Math.abs(displacement) < 0.5
                color: Math.abs(displacement) < 0.5 ? AppTheme.actuel.accent : AppTheme.actuel.texte
                opacity: 1.0 - Math.min(0.7, Math.abs(displacement) / 2.5)
            }
        }
        Item {
            objectName: roue.objectName + "Accessible"
            anchors.fill: parent
            // Read by the accessible value of a spin box.
            readonly property int value: roue.currentIndex
            readonly property int minimumValue: 0
            readonly property int maximumValue: roue.nombre - 1
            readonly property int stepSize: 1
            Accessible.role: Accessible.SpinBox
            Accessible.name: roue.nomAccessible
            Accessible.focusable: true
            Accessible.focused: roue.activeFocus
            Accessible.onIncreaseAction: roue.currentIndex = (roue.currentIndex + 1) % roue.nombre
            Accessible.onDecreaseAction: roue.currentIndex = (roue.currentIndex + roue.nombre - 1) % roue.nombre
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            radius: 8
            border.width: roue.activeFocus ? 2 : 0
            border.color: AppTheme.actuel.accent
        }
    }

    contentItem: Item {
        implicitWidth: rangee.implicitWidth + 48
        implicitHeight: rangee.implicitHeight

    RowLayout {
        id: rangee
        anchors.centerIn: parent
        spacing: 8

        Roue {
            id: roueHeures
            objectName: "roueHeures"
            nombre: 24
            nomAccessible: qsTr("Heures")
        }
        Label {
            text: "h"
            font.pixelSize: 28
            color: AppTheme.actuel.texte
        }
        Roue {
            id: roueMinutes
            objectName: "roueMinutes"
            nombre: 60
            nomAccessible: qsTr("Minutes")
            Keys.onPressed: evenement => {
                if (evenement.key === Qt.Key_PageUp)
                    currentIndex = (currentIndex + 50) % 60
                else if (evenement.key === Qt.Key_PageDown)
                    currentIndex = (currentIndex + 10) % 60
                else
                    return
                evenement.accepted = true
            }
        }
    }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "annulerHeure"
            focusPolicy: Qt.TabFocus
            flat: true
            text: qsTr("Annuler")
            Accessible.name: text
            onClicked: dialog.close()
        }
        Button {
            objectName: "validerHeure"
            focusPolicy: Qt.TabFocus
            flat: true
            text: qsTr("OK")
            Accessible.name: text
            onClicked: dialog.confirmer()
        }
    }
}
