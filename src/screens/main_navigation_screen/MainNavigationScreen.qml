pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The main screen: five tabs kept alive for the whole run (each keeps its scroll
// positions, inputs and loaded data while hidden), the bottom navigation bar and the
// side drawer. Other screens open on top of it in the window's navigator.
Page {
    id: ecran

    property int ongletSelectionne: 0
    readonly property alias tiroir: tiroir

    background: Rectangle {
        color: AppTheme.actuel.fond
    }

    StackLayout {
        id: onglets
        objectName: "onglets"
        anchors.fill: parent
        currentIndex: ecran.ongletSelectionne

        AccueilScreen {
            objectName: "accueil"
            onMenuDemande: tiroir.open()
        }
        LectureScreen {
            objectName: "lecture"
            onMenuDemande: tiroir.open()
        }
        PlansScreen {
            objectName: "plans"
            onMenuDemande: tiroir.open()
        }
        RechercheScreen {
            objectName: "recherche"
            onMenuDemande: tiroir.open()
        }
        ParametresScreen {
            objectName: "parametres"
            onMenuDemande: tiroir.open()
        }
    }

    footer: BarreNavigation {
        objectName: "barreNavigation"
        indexCourant: ecran.ongletSelectionne
        destinations: [
            { texte: qsTr("Accueil"), icone: "home" },
            { texte: qsTr("Lecture"), icone: "menu_book" },
            { texte: qsTr("Plans"), icone: "checklist" },
            { texte: qsTr("Recherche"), icone: "search" },
            { texte: qsTr("Paramètres"), icone: "settings" }
        ]
        onDestinationChoisie: index => ecran.ongletSelectionne = index
    }

    AppDrawer {
        id: tiroir
        objectName: "tiroir"
        // Swiping it open only makes sense while the tabs are on screen.
        interactive: ecran.StackView.status === StackView.Active || ecran.StackView.view === null
        onRessourcesDemandees: {
            if (ecran.StackView.view)
                ecran.StackView.view.push(composantRessources)
        }
        onAudioHorsLigneDemande: {
            if (ecran.StackView.view)
                ecran.StackView.view.push(composantTelechargements)
        }
    }

    Component {
        id: composantRessources
        RessourcesScreen {}
    }

    Component {
        id: composantTelechargements
        TelechargementsScreen {}
    }
}
