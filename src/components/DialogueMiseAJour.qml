pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The offer of a new app version, made once per run shortly after start, and the note shown
// when a downloaded package still needs installing.
Item {
    id: offre

    anchors.fill: parent

    // Shows the offer of `version`, downloaded from `url`.
    function offrir(version: string, url: url) {
        dialogue.version = version
        dialogue.url = url
        dialogue.open()
    }

    Connections {
        target: MiseAJourProvider
        function onOffreDisponible(version: string, url: url) {
            offre.offrir(version, url)
        }
        function onPageNonOuverte() {
            //: No browser could open the update's address.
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
        //: Title of the offer of a new application version, made shortly after start.
        title: qsTr("Mise à jour disponible")

        // In a layout that fills the dialog, so that the wrapped text's height follows the
        // dialog's width instead of feeding back into it.
        ColumnLayout {
            anchors.fill: parent
            Label {
                objectName: "texteMiseAJour"
                Layout.fillWidth: true
                // The version comes from the server: shown as it is written.
                textFormat: Text.PlainText
                text: dialogue.version !== ""
                      //: %1: the new version, as the server writes it.
                      ? qsTr("Une nouvelle version (%1) de Sefalu est disponible.").arg(dialogue.version)
                      //: The server gave no version number.
                      : qsTr("Une nouvelle version de Sefalu est disponible.")
                wrapMode: Text.Wrap
                color: AppTheme.actuel.texte
                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
            }
        }

        footer: DialogButtonBox {
            Button {
                objectName: "plusTard"
                focusPolicy: Qt.TabFocus
                flat: true
                //: Closes the offer without downloading.
                text: qsTr("Plus tard")
                onClicked: dialogue.close()
            }
            BoutonPrincipal {
                objectName: "telechargerOffre"
                //: Downloads the new version (or opens its page where it cannot be installed from here).
                text: qsTr("Télécharger")
                onClicked: {
                    dialogue.close()
                    MiseAJourProvider.telechargerDepuisOffre(dialogue.url).then(r => {
                        if (r.ok && r.valeur)
                            //: The system did not take the downloaded package by itself.
                            message.afficher(qsTr("Téléchargement terminé — ouvre Paramètres pour finaliser l'installation."))
                    })
                }
            }
        }
    }

    MessageBref {
        id: message
        objectName: "messageMiseAJour"
    }
}
