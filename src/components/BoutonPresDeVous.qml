import QtQuick
import QtQuick.Controls
import Sefalu

// "Près de vous": opens the dialog that installs from a Sefalu sharing on the same network.
Button {
    id: bouton

    required property DialogueSourceProche dialogue

    objectName: "ouvrirPresDeVous"
    text: qsTr("Près de vous")
    Accessible.name: text
    flat: true
    enabled: !PartageProvider.installationEnCours
    onClicked: bouton.dialogue.ouvrirVide()
}
