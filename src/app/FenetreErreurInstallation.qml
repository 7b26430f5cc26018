pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

// Shown instead of the main window when the installation's settings cannot be had: a reader
// started from the menu sees why, in the interface language, and not only the program's error
// output. `genre` follows InstallationSettingsError::Kind.
ApplicationWindow {
    id: fenetre

    required property int genre
    required property list<string> chemins

    readonly property string titre: genre === 0 ? qsTr("Les réglages de l'installation sont introuvables.")
                                  : genre === 1 ? qsTr("Le fichier des réglages de l'installation ne peut pas être lu.")
                                  : qsTr("Les réglages de l'installation sont incomplets.")
    readonly property string explication: genre === 0
        ? qsTr("Sefalu a besoin des réglages de son installation : l'adresse du serveur de contenu et la clé des Bibles. Le paquet sefalu les installe dans /etc/xdg/sefalu/installation.ini ; réinstallez-le, ou demandez ce fichier à qui vous a fourni Sefalu. Fichiers cherchés :")
        : genre === 1
        ? qsTr("Vérifiez que ce fichier est un fichier ordinaire que votre compte peut lire :")
        : qsTr("La clé des Bibles (48 caractères) ou l'adresse du serveur de contenu manque ou est fausse dans :")

    title: qsTr("Sefalu ne peut pas démarrer")
    width: 520
    height: 320
    visible: true

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: fenetre.titre
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            Layout.fillWidth: true
            text: fenetre.explication
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: fenetre.chemins.join("\n")
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font.family: "monospace"
        }
        Item {
            Layout.fillHeight: true
        }
        Button {
            Layout.alignment: Qt.AlignRight
            text: qsTr("Fermer")
            highlighted: true
            onClicked: fenetre.close()
        }
    }
}
