pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Sefalu

// The settings' offline content carried on a drive: copying installed Bibles and audio to a
// folder, and installing from one. The folder dialog opens on the mounted drives when there
// are some.
ColumnLayout {
    id: section

    // Tells the reader how an operation ended.
    signal messageDemande(string texte)

    spacing: 4

    Flow {
        Layout.fillWidth: true
        spacing: 8

        Button {
            objectName: "copierVersDossier"
            text: qsTr("Copier vers un dossier ou une clé")
            Accessible.name: text
            flat: true
            enabled: !CopiesProvider.enCours
            onClicked: {
                choixDossier.pourInstaller = false
                choixDossier.open()
            }
        }
        Button {
            objectName: "installerDepuisDossier"
            text: qsTr("Installer depuis un dossier ou une clé")
            Accessible.name: text
            flat: true
            enabled: !CopiesProvider.enCours
            onClicked: {
                choixDossier.pourInstaller = true
                choixDossier.open()
            }
        }
    }

    FolderDialog {
        id: choixDossier
        property bool pourInstaller: true
        title: pourInstaller ? qsTr("Installer depuis un dossier ou une clé") : qsTr("Copier vers un dossier ou une clé")
        currentFolder: CopiesProvider.dossierDeDepart()
        onAccepted: {
            dialogue.mode = pourInstaller ? "installer" : "copier"
            dialogue.ouvrirSur(selectedFolder.toString())
        }
    }

    DialogueCopie {
        id: dialogue
        objectName: "dialogueCopie"
        onMessageDemande: texte => section.messageDemande(texte)
    }

    Connections {
        target: CopiesProvider
        function onEchec(texte: string) {
            section.messageDemande(texte)
        }
    }
}
