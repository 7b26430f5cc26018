pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Templates as T
import Sefalu

// The side panel of the main tabs.
Drawer {
    id: tiroir

    // The panel closes first; the main screen opens the resources screen.
    signal ressourcesDemandees()
    // The panel closes first; the main screen opens the offline audio screen.
    signal audioHorsLigneDemande()

    width: Math.min(parent ? parent.width * 0.85 : 320, 320)
    height: parent ? parent.height : 0
    edge: Qt.LeftEdge

    background: Rectangle {
        color: AppTheme.actuel.surface
    }

    T.Overlay.modal: Rectangle {
        color: AppTheme.actuel.voile
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "enteteTiroir"
            Layout.fillWidth: true
            implicitHeight: entete.implicitHeight + 48
            color: AppTheme.actuel.primaire

            ColumnLayout {
                id: entete
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 20
                spacing: 8

                Icone {
                    nom: "menu_book"
                    taille: 32
                    color: "white"
                }
                Label {
                    text: "Sefalu"
                    color: "white"
                    font.pixelSize: 20
                    font.bold: true
                }
            }
        }

        ItemDelegate {
            objectName: "entreeRessources"
            focusPolicy: Qt.TabFocus
            Layout.fillWidth: true
            Layout.topMargin: 8
            leftPadding: 20
            rightPadding: 20
            contentItem: RowLayout {
                spacing: 20
                Icone {
                    nom: "book"
                    color: AppTheme.actuel.primaire
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Traités & Livres")
                        color: AppTheme.actuel.texte
                        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("PDF à lire ou partager")
                        color: AppTheme.actuel.texteSecondaire
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                }
            }
            onClicked: {
                tiroir.close()
                tiroir.ressourcesDemandees()
            }
        }

        MenuSeparator {
            Layout.fillWidth: true
        }

        ItemDelegate {
            objectName: "entreeAudioHorsLigne"
            focusPolicy: Qt.TabFocus
            Layout.fillWidth: true
            leftPadding: 20
            rightPadding: 20
            contentItem: RowLayout {
                spacing: 20
                Icone {
                    nom: "download"
                    color: AppTheme.actuel.primaire
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Téléchargement audio hors-ligne")
                        color: AppTheme.actuel.texte
                        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Télécharger un livre entier pour l'écouter sans connexion")
                        color: AppTheme.actuel.texteSecondaire
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                }
            }
            onClicked: {
                tiroir.close()
                tiroir.audioHorsLigneDemande()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
