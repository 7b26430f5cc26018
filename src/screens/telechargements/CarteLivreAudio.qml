pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// A book of the offline audio screen: its name, how many of its chapters are on the device
// or where its download stands, and one action: download the missing chapters, cancel the
// download, or delete a complete book.
Carte {
    id: carte

    required property string nom
    required property int nbChapitres
    required property int telecharges
    required property bool enCours
    required property int chapitreCourant
    required property real progressionChapitre
    // From the server's audio index: chapters with audio and their size in bytes; -1 when
    // the server has no index (every chapter may have audio).
    required property int chapitresAudio
    required property real tailleAudio
    // From the index too: the bytes still to fetch, less what a running download has
    // received; -1 without an index.
    required property real resteAudio

    readonly property bool sansAudio: chapitresAudio === 0
    readonly property bool complet: telecharges >= (chapitresAudio > 0 ? chapitresAudio : nbChapitres)
    readonly property string megaoctets: enMegaoctets(tailleAudio)

    // "18", or "0,4" below ten megabytes, in the interface's number format.
    function enMegaoctets(octets: real): string {
        const mo = octets / 1048576
        return Number(mo).toLocaleString(LocaleProvider.locale, "f", mo < 10 ? 1 : 0)
    }
    // The book's part received: chapters done, plus the part of the current one.
    readonly property real progression: nbChapitres > 0
        ? Math.min(1, Math.max(0, (chapitreCourant - 1 + progressionChapitre) / nbChapitres)) : 0
    readonly property color couleurSucces: AppTheme.actuel.sombre ? "#81C784" : "#2E7D32"
    readonly property color couleurDanger: AppTheme.actuel.sombre ? "#F2B8B5" : AppTheme.actuel.erreur

    signal telechargementDemande()
    signal annulationDemandee()
    signal suppressionDemandee()

    padding: 16

    Accessible.name: nom

    RowLayout {
        width: parent.width
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Label {
                objectName: "nom"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: carte.nom
                color: AppTheme.actuel.texte
                font.pixelSize: AppTheme.actuel.tailleCorpsLarge
                font.bold: true
                elide: Text.ElideRight
            }

            Label {
                objectName: "statut"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 13
                text: carte.enCours
                    ? qsTr("Téléchargement... chapitre %1/%2").arg(carte.chapitreCourant).arg(carte.nbChapitres)
                    : carte.sansAudio ? qsTr("Pas d'audio pour ce livre")
                    : carte.complet ? qsTr("Livre téléchargé")
                    : qsTr("%1/%n chapitre(s) téléchargé(s)", "", carte.nbChapitres).arg(carte.telecharges)
                color: !carte.enCours && carte.complet ? carte.couleurSucces : AppTheme.actuel.texteSecondaire
            }

            Label {
                objectName: "audioDisponible"
                Layout.fillWidth: true
                visible: carte.chapitresAudio > 0
                wrapMode: Text.Wrap
                font.pixelSize: 13
                text: qsTr("%n chapitre(s) · %1 Mo", "", carte.chapitresAudio).arg(carte.megaoctets)
                color: AppTheme.actuel.texteSecondaire
            }

            Label {
                objectName: "resteAudio"
                Layout.fillWidth: true
                visible: carte.resteAudio >= 0 && (carte.enCours || (!carte.complet && carte.resteAudio > 0))
                wrapMode: Text.Wrap
                font.pixelSize: 13
                text: carte.enCours ? qsTr("Reste %1 Mo").arg(carte.enMegaoctets(carte.resteAudio))
                                    : qsTr("%1 Mo à télécharger").arg(carte.enMegaoctets(carte.resteAudio))
                color: AppTheme.actuel.texteSecondaire
            }

            ProgressBar {
                id: barre
                objectName: "progression"
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: carte.enCours
                from: 0
                to: 1
                value: carte.progression
                Material.accent: AppTheme.actuel.accent
            }
        }

        ToolButton {
            objectName: "boutonAnnuler"
            visible: carte.enCours
            focusPolicy: Qt.TabFocus
            Accessible.name: qsTr("Annuler")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: qsTr("Annuler")
            contentItem: Item {
                implicitWidth: 24
                implicitHeight: 24
                Icone {
                    anchors.centerIn: parent
                    nom: "close"
                    color: carte.couleurDanger
                }
            }
            onClicked: carte.annulationDemandee()
        }

        ToolButton {
            objectName: "boutonSupprimer"
            visible: !carte.enCours && carte.complet
            focusPolicy: Qt.TabFocus
            Accessible.name: qsTr("Supprimer")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: qsTr("Supprimer")
            contentItem: Item {
                implicitWidth: 24
                implicitHeight: 24
                Icone {
                    anchors.centerIn: parent
                    nom: "delete_outline"
                    color: carte.couleurDanger
                }
            }
            onClicked: carte.suppressionDemandee()
        }

        ToolButton {
            objectName: "boutonTelecharger"
            visible: !carte.enCours && !carte.complet && !carte.sansAudio
            focusPolicy: Qt.TabFocus
            Accessible.name: qsTr("Télécharger ce livre")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: qsTr("Télécharger ce livre")
            contentItem: Item {
                implicitWidth: 24
                implicitHeight: 24
                Icone {
                    anchors.centerIn: parent
                    nom: "download"
                    color: AppTheme.actuel.accent
                }
            }
            onClicked: carte.telechargementDemande()
        }
    }
}
