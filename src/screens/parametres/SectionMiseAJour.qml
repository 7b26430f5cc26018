pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The settings' update section: a check on demand, what it found, and the download of a
// new app version (in the browser where the package cannot be installed from here).
ColumnLayout {
    id: section

    readonly property string message: {
        switch (MiseAJourProvider.resultat) {
        case MiseAJourProvider.AJour:
            return qsTr("Tu es déjà à jour.")
        case MiseAJourProvider.NouvelleApp:
            return qsTr("Nouvelle version d'app disponible : %1")
                .arg(MiseAJourProvider.versionAppDistante !== "" ? MiseAJourProvider.versionAppDistante : "...")
        case MiseAJourProvider.NouveauContenu:
            return qsTr("Nouveau contenu disponible.")
        }
        return ""
    }

    spacing: 12

    Label {
        Layout.fillWidth: true
        text: qsTr("Mise à jour")
        color: AppTheme.actuel.texte
        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
        font.bold: true
    }

    BoutonPrincipal {
        id: verifier
        objectName: "boutonVerifier"
        Layout.fillWidth: true
        text: qsTr("Vérifier les mises à jour")
        enabled: !MiseAJourProvider.verificationEnCours
        icon.width: 0
        contentItem: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            Icone {
                visible: !MiseAJourProvider.verificationEnCours
                nom: "refresh"
                taille: 20
                color: AppTheme.actuel.boutonTexte
            }
            BusyIndicator {
                objectName: "indicateurVerification"
                visible: MiseAJourProvider.verificationEnCours
                running: visible
                implicitWidth: 16
                implicitHeight: 16
                padding: 0
                Material.accent: "#FFFFFF"
            }
            Label {
                text: verifier.text
                color: AppTheme.actuel.boutonTexte
                font: verifier.font
                elide: Text.ElideRight
            }
            Item { Layout.fillWidth: true }
        }
        onClicked: MiseAJourProvider.verifier()
    }

    Label {
        objectName: "messageMiseAJour"
        Layout.fillWidth: true
        visible: text !== ""
        textFormat: Text.PlainText
        text: section.message
        wrapMode: Text.Wrap
        color: AppTheme.actuel.texte
        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
    }

    BoutonPrincipal {
        id: telecharger
        objectName: "boutonTelechargerMiseAJour"
        Layout.fillWidth: true
        visible: MiseAJourProvider.appDisponible
        enabled: !MiseAJourProvider.telechargementEnCours
        text: qsTr("Télécharger la mise à jour")
        background: Rectangle {
            implicitHeight: 48
            radius: AppTheme.actuel.rayonBouton
            color: "#2E7D32"
            opacity: telecharger.enabled ? (telecharger.down ? 0.85 : 1) : 0.5
        }
        contentItem: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            Icone {
                visible: !MiseAJourProvider.telechargementEnCours
                nom: "download"
                taille: 20
                color: "#FFFFFF"
            }
            BusyIndicator {
                visible: MiseAJourProvider.telechargementEnCours
                running: visible
                implicitWidth: 16
                implicitHeight: 16
                padding: 0
                Material.accent: "#FFFFFF"
            }
            Label {
                text: telecharger.text
                color: "#FFFFFF"
                font: telecharger.font
                elide: Text.ElideRight
            }
            Item { Layout.fillWidth: true }
        }
        onClicked: MiseAJourProvider.telecharger()
    }

    ProgressBar {
        objectName: "progresMiseAJour"
        Layout.fillWidth: true
        visible: MiseAJourProvider.telechargementEnCours
        value: MiseAJourProvider.fraction
    }
}
