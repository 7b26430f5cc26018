pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The tract of the day, in the interface language (French when there is none in it): a
// panel that opens the document outside the app, and "Voir tout" for the whole list.
// Takes no space while there is nothing to propose.
ColumnLayout {
    id: banniere

    readonly property string codeLangue: LocaleProvider.langue === "fr" ? "fr" : "en"
    // Follows each fetch of the list (and the interface language).
    readonly property var traite: TraiteProvider.traites.length > 0 ? TraiteProvider.traiteDuJourPour(codeLangue) : null

    // The document could not be handed to another application.
    signal echecOuverture()
    signal voirToutDemande()

    readonly property OuvertureExterne ouverture: OuvertureExterne {
        onEchec: {
            if (banniere.visible)
                banniere.echecOuverture()
        }
    }

    visible: traite !== null && traite !== undefined
    spacing: 4

    Component.onCompleted: Qt.callLater(TraiteProvider.charger)

    ItemDelegate {
        id: panneau
        objectName: "panneauTraite"
        focusPolicy: Qt.TabFocus
        Layout.fillWidth: true
        padding: 14
        background: Rectangle {
            radius: 14
            color: AppTheme.actuel.conteneurSecondaire
            opacity: panneau.down ? 0.85 : 1
        }
        contentItem: RowLayout {
            spacing: 12
            Icone {
                nom: "menu_book"
                color: AppTheme.actuel.surConteneurSecondaire
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Découvrez un traité")
                    color: AppTheme.actuel.surConteneurSecondaire
                    opacity: 0.75
                    font.pixelSize: 12
                }
                Label {
                    objectName: "titreTraite"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: banniere.traite ? banniere.traite.titre : ""
                    color: AppTheme.actuel.surConteneurSecondaire
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Icone {
                nom: "chevron_right"
                color: AppTheme.actuel.surConteneurSecondaire
            }
        }
        onClicked: {
            if (banniere.traite)
                banniere.ouverture.ouvrir(banniere.traite.url)
        }
    }

    Button {
        objectName: "voirTout"
        focusPolicy: Qt.TabFocus
        Layout.alignment: Qt.AlignRight
        flat: true
        text: qsTr("Voir tout")
        font.pixelSize: 13
        Material.foreground: AppTheme.actuel.accent
        onClicked: banniere.voirToutDemande()
    }
}
