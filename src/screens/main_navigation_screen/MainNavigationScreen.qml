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
    // What a screen reader names this page.
    Accessible.name: "Sefalu"

    property int ongletSelectionne: 0
    // The tabs are built once `ongletsActifs` turns true: the window sets it after its first
    // frame (the frame, the bars), so that the window shows at once and the tabs follow a few
    // frames later, built in the background when `ongletsAsynchrones`. They are named by
    // address, not by type, so that not even their code is loaded before that frame. A tab is
    // built the first time it is shown (the one shown at start in the background, the others
    // at once when the reader opens them), so that the memory of tabs never opened is not
    // spent; once built, a tab lives for the whole run.
    property bool ongletsActifs: true
    property bool ongletsAsynchrones: false
    // The tabs shown at least once, one bit each; home is always built (it starts the reading
    // state after the first frame).
    property int ongletsVus: 1 | (1 << ongletSelectionne)
    // Set once the reader changes tab: from then on a tab is built at once.
    property bool _ouvertureDemandee: false
    readonly property bool ongletsPrets: {
        const chargeurs = [chargeurAccueil, chargeurLecture, chargeurPlans, chargeurRecherche, chargeurParametres]
        return chargeurs[ongletSelectionne].status === Loader.Ready && tiroir !== null
    }

    function _ongletVu(index: int): bool {
        return ongletsActifs && (ongletsVus & (1 << index)) !== 0
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
    }

    // The search tab, once built (Ctrl+F puts the keyboard in its field).
    readonly property Item ongletRecherche: chargeurRecherche.item

    // The keyboard leaves the tab that was hidden (a search field keeps no keys from the
    // reading screen's shortcuts); the search tab, however it is opened, puts it in its
    // field, so that what the reader types next is searched.
    onOngletSelectionneChanged: {
        _ouvertureDemandee = true
        ongletsVus |= 1 << ongletSelectionne
        if (ongletSelectionne === 3 && ongletRecherche)
            ongletRecherche.focaliserChamp(false)
        else
            onglets.forceActiveFocus()
    }

    // A rail on the left from the desktop width on, the bottom bar below it.
    readonly property bool rail: width >= AppTheme.largeurRail

    StackLayout {
        id: onglets
        objectName: "onglets"
        anchors.fill: parent
        anchors.leftMargin: ecran.rail ? barre.width : 0
        anchors.bottomMargin: ecran.rail ? 0 : barre.height
        currentIndex: ecran.ongletSelectionne

        Loader {
            id: chargeurAccueil
            active: ecran._ongletVu(0)
            // Only the build that follows the first frame; a tab the reader opens shows at once.
            asynchronous: ecran.ongletsAsynchrones && !ecran._ouvertureDemandee
            source: Ecrans.accueil
            onLoaded: item.objectName = "accueil"
        }
        Loader {
            id: chargeurLecture
            active: ecran._ongletVu(1)
            // Only the build that follows the first frame; a tab the reader opens shows at once.
            asynchronous: ecran.ongletsAsynchrones && !ecran._ouvertureDemandee
            source: Ecrans.lecture
            onLoaded: item.objectName = "lecture"
        }
        Loader {
            id: chargeurPlans
            active: ecran._ongletVu(2)
            // Only the build that follows the first frame; a tab the reader opens shows at once.
            asynchronous: ecran.ongletsAsynchrones && !ecran._ouvertureDemandee
            source: Ecrans.plans
            onLoaded: item.objectName = "plans"
        }
        Loader {
            id: chargeurRecherche
            active: ecran._ongletVu(3)
            // Only the build that follows the first frame; a tab the reader opens shows at once.
            asynchronous: ecran.ongletsAsynchrones && !ecran._ouvertureDemandee
            source: Ecrans.recherche
            onLoaded: item.objectName = "recherche"
        }
        Loader {
            id: chargeurParametres
            active: ecran._ongletVu(4)
            // Only the build that follows the first frame; a tab the reader opens shows at once.
            asynchronous: ecran.ongletsAsynchrones && !ecran._ouvertureDemandee
            source: Ecrans.parametres
            onLoaded: item.objectName = "parametres"
        }
    }

    // Every tab's menu button opens the drawer.
    Connections {
        target: chargeurAccueil.item
        function onMenuDemande() { ecran.ouvrirTiroir() }
    }
    Connections {
        target: chargeurLecture.item
        function onMenuDemande() { ecran.ouvrirTiroir() }
    }
    Connections {
        target: chargeurPlans.item
        function onMenuDemande() { ecran.ouvrirTiroir() }
    }
    Connections {
        target: chargeurRecherche.item
        function onMenuDemande() { ecran.ouvrirTiroir() }
    }
    Connections {
        target: chargeurParametres.item
        function onMenuDemande() { ecran.ouvrirTiroir() }
    }

    function ouvrirTiroir() {
        if (tiroir)
            tiroir.open()
    }

    BarreNavigation {
        id: barre
        objectName: "barreNavigation"
        rail: ecran.rail
        x: 0
        y: ecran.rail ? 0 : parent.height - height
        width: ecran.rail ? implicitWidth : parent.width
        height: ecran.rail ? parent.height : implicitHeight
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

    // The drawer too is made after the first frame, by address like the tabs; so are the
    // screens it opens, pushed by address for the same reason.
    property var tiroir: null
    onOngletsActifsChanged: demarrer()
    Component.onCompleted: demarrer()

    function demarrer() {
        if (!ongletsActifs)
            return
        // The drawer's reading figures come from the plans, which load after the first frame
        // whether or not their tab was ever built.
        PlanLectureProvider.init()
        creerTiroir()
    }

    function creerTiroir() {
        if (tiroir || !ongletsActifs)
            return
        const composant = Qt.createComponent(Ecrans.tiroir)
        const cree = composant.createObject(ecran, {
            objectName: "tiroir",
            // Swiping it open only makes sense while the tabs are on screen.
            interactive: Qt.binding(() => ecran.StackView.status === StackView.Active || ecran.StackView.view === null)
        })
        if (!cree) {
            console.warn("The side drawer could not be made:", composant.errorString())
            return
        }
        cree.ressourcesDemandees.connect(() => {
            if (ecran.StackView.view)
                ecran.StackView.view.push(Ecrans.ressources)
        })
        cree.audioHorsLigneDemande.connect(() => {
            if (ecran.StackView.view)
                ecran.StackView.view.push(Ecrans.telechargements)
        })
        tiroir = cree
    }
}
