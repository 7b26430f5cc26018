pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The settings' update section: a check on demand, what it found, and the download of a
// new app version (in the browser where the package cannot be installed from here).
ColumnLayout {
    id: section

    readonly property bool verificationEnCours:
        MiseAJourProvider.etatVerification.statut === EtatChargement.Chargement
    readonly property bool telechargementEnCours:
        MiseAJourProvider.etatTelechargement.statut === EtatChargement.Chargement
    readonly property string message: {
        switch (MiseAJourProvider.resultat) {
        case MiseAJourProvider.AJour:
            //: The check found nothing new (or could not reach the server).
            return qsTr("Tu es déjà à jour.")
        case MiseAJourProvider.NouvelleApp:
            //: %1: the new version as the server writes it, or "..." when it gave none.
            return qsTr("Nouvelle version d'app disponible : %1")
                .arg(MiseAJourProvider.versionAppDistante !== "" ? MiseAJourProvider.versionAppDistante : "...")
        case MiseAJourProvider.NouveauContenu:
            //: The server has newer content, the application itself is current.
            return qsTr("Nouveau contenu disponible.")
        }
        return ""
    }

    spacing: 12

    Label {
        Layout.fillWidth: true
        //: Heading of the settings' update section.
        text: qsTr("Mise à jour")
        color: AppTheme.actuel.texte
        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
        font.bold: true
    }

    BoutonPrincipal {
        id: verifier
        objectName: "boutonVerifier"
        Layout.fillWidth: true
        //: Button that asks the server whether a new version exists.
        text: qsTr("Vérifier les mises à jour")
        enabled: !section.verificationEnCours
        icon.width: 0
        contentItem: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            Icone {
                visible: !section.verificationEnCours
                nom: "refresh"
                taille: 20
                color: AppTheme.actuel.boutonTexte
            }
            BusyIndicator {
                objectName: "indicateurVerification"
                visible: section.verificationEnCours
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
        enabled: !section.telechargementEnCours
        //: Button that downloads the new application version the check found.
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
                visible: !section.telechargementEnCours
                nom: "download"
                taille: 20
                color: "#FFFFFF"
            }
            BusyIndicator {
                visible: section.telechargementEnCours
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
        visible: section.telechargementEnCours
        value: MiseAJourProvider.fraction
    }
}
