pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Asks the reader for the name shown in leaderboards: 2 to 24 characters once trimmed.
// "Annuler" (or Escape) gives an empty name. Not closed by a click outside.
Dialog {
    id: dialog

    property var _rappel: null
    readonly property string pseudo: champ.text.trim()
    readonly property bool valide: pseudo.length >= 2

    function demander(rappel) {
        _rappel = rappel
        champ.text = ""
        open()
        champ.forceActiveFocus()
    }

    function terminer(nom: string) {
        const rappel = _rappel
        _rappel = null
        close()
        if (rappel)
            rappel(nom)
    }

    objectName: "dialoguePseudo"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 440)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: VoileModal {}
    title: qsTr("Choisis ton pseudo")
    onRejected: terminer("")

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        Label {
            Layout.fillWidth: true
            text: qsTr("Ce nom sera visible par les autres participants dans le classement du challenge.")
            color: AppTheme.actuel.texteSecondaire
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        TextField {
            id: champ
            MenuEdition { champ: champ }
            objectName: "champPseudo"
            Layout.fillWidth: true
            focus: true
            maximumLength: 24
            placeholderText: qsTr("Ex : Paulo")
            onAccepted: if (dialog.valide) dialog.terminer(dialog.pseudo)
        }
        Label {
            Layout.alignment: Qt.AlignRight
            text: qsTr("%1/24").arg(champ.length)
            color: AppTheme.actuel.texteSecondaire
            font.pixelSize: 12
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "annulerPseudo"
            focusPolicy: Qt.TabFocus
            flat: true
            text: qsTr("Annuler")
            onClicked: dialog.terminer("")
        }
        Button {
            objectName: "confirmerPseudo"
            focusPolicy: Qt.TabFocus
            flat: true
            enabled: dialog.valide
            text: qsTr("Confirmer")
            onClicked: dialog.terminer(dialog.pseudo)
        }
    }
}
