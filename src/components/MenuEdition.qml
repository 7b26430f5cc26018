pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material

// The usual edit menu of a text field on a right-click: cut, copy, paste, select all.
// Put it inside the field: `TextField { id: champ; MenuEdition { champ: champ } }`.
Item {
    id: edition

    // The field (a TextField or TextArea) the menu edits.
    required property Item champ

    anchors.fill: parent

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: point => {
            edition.champ.forceActiveFocus()
            menu.popup(edition, point.position)
        }
    }

    MenuFlottant {
        id: menu
        objectName: "menuEdition"

        MenuItem {
            objectName: "menuCouper"
            text: qsTr("Couper")
            enabled: edition.champ.selectedText !== "" && !edition.champ.readOnly
            onTriggered: edition.champ.cut()
        }
        MenuItem {
            objectName: "menuCopier"
            text: qsTr("Copier")
            enabled: edition.champ.selectedText !== ""
            onTriggered: edition.champ.copy()
        }
        MenuItem {
            objectName: "menuColler"
            text: qsTr("Coller")
            enabled: edition.champ.canPaste
            onTriggered: edition.champ.paste()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "menuToutSelectionner"
            text: qsTr("Tout sélectionner")
            enabled: edition.champ.text !== ""
            onTriggered: edition.champ.selectAll()
        }
    }
}
