// Not a bound component: a ListView of Qt 6.4 cannot create a bound header or footer.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The body of the plans tab: the chapter of the day (or the completed plan) and where the
// reader stands, then one card per plan. Arrows move among the cards, Enter opens one,
// Delete asks to delete it; the screen does what the signals ask.
ListView {
    id: liste

    // The last move in the list came from the keyboard: its current card shows a ring.
    property bool clavier: false
    readonly property int largeurContenu: Math.min(width - 32, 760)
    // The reader left the list at its top: a header that grows (the plans just loaded, a
    // chapter of the day that appears) keeps it there.
    property bool _enHaut: true

    signal ouvertureDemandee(int ligne)
    signal modificationDemandee(int ligne)
    signal suppressionDemandee(int ligne)
    signal lectureDuJourDemandee()
    signal marquageDuJourDemande()

    visible: PlanLectureProvider.etat.statut === EtatChargement.Pret && count > 0
    clip: true
    spacing: 14
    topMargin: 16
    // Room for the last card's buttons above the "+" button.
    bottomMargin: 96
    focus: true
    activeFocusOnTab: true
    keyNavigationEnabled: true
    highlightFollowsCurrentItem: false
    model: PlanLectureProvider.plans
    ScrollBar.vertical: ScrollBar {}

    Accessible.role: Accessible.List
    Accessible.name: qsTr("Plans de lecture")

    onMovementEnded: _enHaut = atYBeginning

    Keys.onPressed: event => {
        liste.clavier = true
        if (liste.currentIndex < 0 || liste.currentIndex >= liste.count)
            return
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            liste.ouvertureDemandee(liste.currentIndex)
            event.accepted = true
        } else if (event.key === Qt.Key_Delete) {
            liste.suppressionDemandee(liste.currentIndex)
            event.accepted = true
        }
    }

    header: Item {
        width: liste.width
        implicitHeight: colonneEnTete.implicitHeight + 16
        height: implicitHeight
        onHeightChanged: if (liste._enHaut && !liste.moving) liste.contentY = liste.originY - liste.topMargin

        ColumnLayout {
            id: colonneEnTete
            anchors.horizontalCenter: parent.horizontalCenter
            width: liste.largeurContenu
            spacing: 14

            CarteChapitreDuJour {
                objectName: "carteChapitreDuJour"
                Layout.fillWidth: true
                visible: PlanLectureProvider.planActif !== null && PlanLectureProvider.chapitreDuJour !== null
                chapitre: PlanLectureProvider.chapitreDuJour
                onLectureDemandee: liste.lectureDuJourDemandee()
                onMarquageDemande: liste.marquageDuJourDemande()
            }

            // Every chapter of the active plan is read.
            Pane {
                objectName: "planTermine"
                Layout.fillWidth: true
                visible: PlanLectureProvider.planActifTermine
                padding: 20
                background: Rectangle {
                    radius: AppTheme.actuel.rayonCarte
                    color: AppTheme.actuel.primaire
                }
                Label {
                    width: parent.width
                    text: qsTr("🎉 Plan terminé !")
                    color: "#FFFFFF"
                    font.pixelSize: 20
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }

            CarteProgression {
                objectName: "carteProgression"
                Layout.fillWidth: true
            }
        }
    }

    delegate: PlanTab {
        id: carte
        x: (liste.width - width) / 2
        width: liste.largeurContenu
        surbrillance: ListView.isCurrentItem && liste.activeFocus && liste.clavier
        onOuvertureDemandee: {
            liste.clavier = false
            liste.currentIndex = carte.index
            liste.ouvertureDemandee(carte.index)
        }
        onModificationDemandee: {
            liste.currentIndex = carte.index
            liste.modificationDemandee(carte.index)
        }
        onSuppressionDemandee: {
            liste.currentIndex = carte.index
            liste.suppressionDemandee(carte.index)
        }
    }
}
