pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The settings' offline content shared with the readers around: the switch, the address to
// type on a device that cannot find this one, who downloads now and what was served, and
// what sharing shows to the network.
ColumnLayout {
    id: section

    // Tells the reader how an operation ended.
    signal messageDemande(string texte)

    spacing: 4

    SwitchDelegate {
        id: interrupteur
        objectName: "interrupteurPartage"
        focusPolicy: Qt.TabFocus
        Layout.fillWidth: true
        leftPadding: 4
        rightPadding: 4
        text: qsTr("Partager sur le réseau local")
        Accessible.name: text
        Accessible.checkable: true
        Accessible.checked: checked
        font.bold: true
        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
        enabled: !PartageProvider.enCours
        checked: PartageProvider.actif
        onToggled: {
            const voulu = checked
            // The provider's state decides, once the server has started or stopped.
            checked = Qt.binding(() => PartageProvider.actif)
            PartageProvider.activer(voulu)
        }
    }

    Label {
        Layout.fillWidth: true
        text: qsTr("Les lecteurs du même réseau peuvent installer depuis cet ordinateur, sans Internet, vos Bibles et l'audio téléchargé. Le partage montre la liste des Bibles et de l'audio installés, et le nom de cet ordinateur ; ni vos notes, ni vos réglages, ni rien d'autre.")
        color: AppTheme.actuel.texteSecondaire
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: PartageProvider.actif
        spacing: 2

        Label {
            Layout.fillWidth: true
            text: qsTr("Adresse à taper sur un autre appareil :")
            color: AppTheme.actuel.texte
            wrapMode: Text.Wrap
        }
        TextEdit {
            objectName: "adressePartage"
            Layout.fillWidth: true
            text: PartageProvider.adresse
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            color: AppTheme.actuel.texte
            font.bold: true
            font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
            Accessible.name: text
        }
        Label {
            objectName: "lecteursPartage"
            Layout.fillWidth: true
            text: qsTr("%n lecteur(s) en train de télécharger", "", PartageProvider.lecteursEnCours)
            color: AppTheme.actuel.texteSecondaire
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "servisPartage"
            Layout.fillWidth: true
            text: qsTr("Déjà servi : %n fichier(s), %1", "", PartageProvider.fichiersServis)
                  .arg(Qt.locale().formattedDataSize(PartageProvider.octetsServis))
            color: AppTheme.actuel.texteSecondaire
            wrapMode: Text.Wrap
        }
    }

    Connections {
        target: PartageProvider
        function onEchec(texte: string) {
            section.messageDemande(texte)
        }
    }
}
