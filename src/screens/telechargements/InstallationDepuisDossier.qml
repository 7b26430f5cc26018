pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import Sefalu

// The offline audio screen's way to take audio from a carried copy (a folder or a drive) when
// there is no network: the folder dialog, then the copy's dialog in its installing mode.
Button {
    id: bouton

    // The copy's dialog ended an installation: the screen counts its chapters again.
    signal installe(string texte)

    objectName: "installerAudioDepuisDossier"
    text: qsTr("Installer depuis un dossier ou une clé")
    Accessible.name: text
    flat: true
    enabled: !CopiesProvider.enCours
    onClicked: choixDossier.open()

    FolderDialog {
        id: choixDossier
        title: bouton.text
        currentFolder: CopiesProvider.dossierDeDepart()
        onAccepted: dialogue.ouvrirSur(selectedFolder.toString())
    }

    DialogueCopie {
        id: dialogue
        objectName: "dialogueCopieAudio"
        mode: "installer"
        onMessageDemande: texte => bouton.installe(texte)
    }
}
