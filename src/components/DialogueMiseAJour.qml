pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The offer of a new app version, made once per run shortly after start (its texts are
// French only), and the note shown when a downloaded package still needs installing.
Item {
    id: offre

    anchors.fill: parent

    Connections {
        target: MiseAJourProvider
        function onOffreDisponible(version: string, url: url) {
            dialogue.version = version
            dialogue.url = url
            dialogue.open()
        }
        function onInstallationAFinaliser() {
            message.afficher("Téléchargement terminé — ouvre Paramètres pour finaliser l'installation.")
        }
        function onPageNonOuverte() {
            message.afficher(qsTr("Impossible d'ouvrir la page de mise à jour."))
        }
    }

    Dialog {
        id: dialogue

        property string version
        property url url

        objectName: "dialogueMiseAJour"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 400, 440)
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Overlay.modal: VoileModal {}
        title: "Mise à jour disponible"

        contentItem: Label {
            objectName: "texteMiseAJour"
            textFormat: Text.PlainText
            text: dialogue.version !== "" ? "Une nouvelle version (" + dialogue.version + ") de Sefalu est disponible."
                                          : "Une nouvelle version de Sefalu est disponible."
            wrapMode: Text.Wrap
            color: AppTheme.actuel.texte
            font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
        }

        footer: DialogButtonBox {
            Button {
                objectName: "plusTard"
                focusPolicy: Qt.TabFocus
                flat: true
                text: "Plus tard"
                onClicked: dialogue.close()
            }
            BoutonPrincipal {
                objectName: "telechargerOffre"
                text: "Télécharger"
                onClicked: {
                    dialogue.close()
                    MiseAJourProvider.telechargerDepuisOffre(dialogue.url)
                }
            }
        }
    }

    MessageBref {
        id: message
        objectName: "messageMiseAJour"
    }
}
