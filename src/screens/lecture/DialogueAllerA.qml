pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// "Go to…": a field that takes a typed passage ("Jean 3:16", "1Co13:4-7", "Ps 23") and opens
// it at its verses in the reading state, with the reason under the field when it cannot.
// Opened by Ctrl+L from anywhere and by the reading bar; Enter opens, Escape closes.
Popup {
    id: dialogue

    // The passage's chapter is loading: the opener shows the reading screen.
    signal passageOuvert()

    function ouvrirVide() {
        champ.text = ""
        open()
    }

    function _valider() {
        if (allerA.ouvrir()) {
            close()
            passageOuvert()
        } else {
            _essaye = true
        }
    }
    // The reason shows once the reader pressed Enter, not while typing.
    property bool _essaye: false

    EtatAllerA {
        id: allerA
        bible: BibleProvider
        texte: champ.text
        onTexteChanged: dialogue._essaye = false
    }

    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: 72
    width: parent ? Math.min(parent.width - 32, 480) : 480
    modal: true
    focus: true
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: VoileModal {}
    onOpened: champ.forceActiveFocus()

    background: Rectangle {
        color: AppTheme.actuel.surface
        radius: 12
    }

    contentItem: ColumnLayout {
        spacing: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Aller à…")

        TextField {
            id: champ
            objectName: "champAllerA"
            Layout.fillWidth: true
            MenuEdition { champ: champ }
            placeholderText: qsTr("Aller à… (Jean 3:16)")
            Accessible.name: qsTr("Aller à…")
            inputMethodHints: Qt.ImhNoPredictiveText
            selectByMouse: true
            onAccepted: dialogue._valider()
        }

        // What Enter will open, or why it cannot.
        Label {
            objectName: "messageAllerA"
            Layout.fillWidth: true
            visible: text !== ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: allerA.reference !== "" ? AppTheme.actuel.texteSecondaire : AppTheme.actuel.erreur
            text: allerA.reference !== "" ? qsTr("Entrée : %1").arg(allerA.reference)
                  : dialogue._essaye ? allerA.message : ""
        }
    }
}
