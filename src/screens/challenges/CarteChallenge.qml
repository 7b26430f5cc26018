pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// One challenge of the list: its title, a cloud while it waits to be sent, the delete
// button for its creator, its description, where it stands in time and its period.
Carte {
    id: carte

    required property int index
    required property string idChallenge
    required property string titre
    required property string description
    required property date dateDebut
    required property date dateFin
    required property bool enAttenteSync
    required property string periode
    required property bool estCreateur

    signal ouvert()
    signal suppressionDemandee()

    readonly property color couleurPeriode: periode === "termine" ? AppTheme.actuel.texteSecondaire
        : periode === "en_cours" ? AppTheme.actuel.primaire : AppTheme.actuel.secondaire

    objectName: "carteChallenge"

    TapHandler {
        onTapped: carte.ouvert()
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "titreChallenge"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: carte.titre
                font.bold: true
                font.pixelSize: AppTheme.actuel.tailleCorpsLarge
                color: AppTheme.actuel.texte
                elide: Text.ElideRight
            }
            Icone {
                objectName: "iconeEnAttente"
                visible: carte.enAttenteSync
                nom: "cloud_upload"
                taille: 18
                color: AppTheme.actuel.texteSecondaire
            }
            ToolButton {
                objectName: "boutonSupprimerCarte"
                visible: carte.estCreateur
                focusPolicy: Qt.TabFocus
                contentItem: Icone {
                    nom: "delete_outline"
                    color: AppTheme.actuel.erreur
                }
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Supprimer")
                Accessible.name: qsTr("Supprimer")
                onClicked: carte.suppressionDemandee()
            }
        }

        Label {
            Layout.fillWidth: true
            visible: carte.description.length > 0
            textFormat: Text.PlainText
            text: carte.description
            color: AppTheme.actuel.texteSecondaire
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Label {
                objectName: "etatPeriode"
                text: carte.periode === "termine" ? qsTr("Terminé")
                    : carte.periode === "en_cours" ? qsTr("En cours") : qsTr("À venir")
                color: carte.couleurPeriode
                font.weight: Font.DemiBold
                leftPadding: 10
                rightPadding: 10
                topPadding: 4
                bottomPadding: 4
                background: Rectangle {
                    radius: 12
                    color: Qt.rgba(carte.couleurPeriode.r, carte.couleurPeriode.g, carte.couleurPeriode.b, 0.15)
                }
            }
            Label {
                Layout.fillWidth: true
                //: A challenge's period: its first day → its last day, each as "5 janv. 2025".
                text: qsTr("%1 → %2").arg(DateHelper.formatCourt(carte.dateDebut, LocaleProvider.langue))
                                   .arg(DateHelper.formatCourt(carte.dateFin, LocaleProvider.langue))
                color: AppTheme.actuel.texteSecondaire
                elide: Text.ElideRight
            }
        }
    }
}
