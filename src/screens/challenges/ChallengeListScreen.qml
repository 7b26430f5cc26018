pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The group challenges known here, latest start first. Opening the list reloads the profile
// and the list and synchronises; the sync button and a pull down from the top synchronise
// again. "+" opens the creation form, a card opens its challenge, its creator can delete it.
Page {
    id: ecran

    property bool _initDemande: false
    // A wide screen: the list, and the chosen challenge beside it.
    readonly property bool large: width >= AppTheme.largeurDeuxColonnes
    // The id of the challenge shown beside the list; empty for the first one.
    property string challengeChoisi: ""
    // The challenge shown beside the list: the one chosen while it is there, else the first.
    readonly property var _challengeBeside: {
        void ecran._revisionChallenges
        const challenges = ChallengeProvider.challenges
        let premier = null
        for (let ligne = 0; ligne < challenges.count; ++ligne) {
            const challenge = challenges.get(ligne)
            if (challenge.id === challengeChoisi)
                return challenge
            if (premier === null)
                premier = challenge
        }
        return premier
    }
    // Counts the changes of the challenges' list, for what is read from it by row.
    property int _revisionChallenges: 0
    Connections {
        target: ChallengeProvider.challenges
        function onModelReset() { ++ecran._revisionChallenges }
        function onDataChanged() { ++ecran._revisionChallenges }
        function onCountChanged() { ++ecran._revisionChallenges }
    }

    function _empiler(composant, proprietes) {
        if (ecran.StackView.view)
            ecran.StackView.view.push(composant, proprietes)
    }

    function ouvrir(ligne: int) {
        const challenge = ChallengeProvider.challenges.get(ligne)
        if (!challenge)
            return
        if (large)
            challengeChoisi = challenge.id
        else
            _empiler(composantDetail, { challenge: challenge })
    }

    function creer() {
        _empiler(composantCreation, {})
    }

    function _demarrer() {
        if (_initDemande)
            return
        _initDemande = true
        ChallengeProvider.init()
    }

    // Loads once the list has been drawn for the first time.
    Connections {
        target: ecran.Window.window
        enabled: !ecran._initDemande && ecran.visible
        function onFrameSwapped() {
            ecran._demarrer()
        }
    }

    Connections {
        target: ChallengeProvider
        function onEchec(texte: string) {
            if (ecran.StackView.status === StackView.Active)
                message.afficher(texte)
        }
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
    }

    header: BarreTitre {
        titre: qsTr("Challenges")
        boutonMenu: false
        boutonRetour: true
        onRetourDemande: if (ecran.StackView.view) ecran.StackView.view.pop()

        BusyIndicator {
            objectName: "synchronisationEnCours"
            visible: ChallengeProvider.etatSynchronisation.statut === EtatChargement.Chargement
            running: visible
            implicitWidth: 32
            implicitHeight: 32
            Material.accent: "#FFFFFF"
        }
        ToolButton {
            objectName: "boutonSynchroniser"
            visible: ChallengeProvider.etatSynchronisation.statut !== EtatChargement.Chargement
            focusPolicy: Qt.TabFocus
            contentItem: Icone {
                nom: "sync"
                color: AppTheme.actuel.barreTitreTexte
            }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Synchroniser")
            Accessible.name: qsTr("Synchroniser")
            onClicked: ChallengeProvider.synchroniser()
        }
    }

    VueEtatChargement {
        objectName: "etatChallenges"
        anchors.centerIn: parent
        width: parent.width - 48
        etat: ChallengeProvider.etat
    }

    ListView {
        id: liste
        objectName: "listeChallenges"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        // The centred column on a wide window; on a wider one the left of two, the chosen
        // challenge in the right.
        width: ecran.large ? Math.min(AppTheme.largeurColonne, (parent.width - 20) / 2) : AppTheme.largeurLisible(parent.width)
        x: ecran.large ? Math.round((parent.width - 2 * width - 20) / 2) : Math.round((parent.width - width) / 2)
        clip: true
        topMargin: 8
        bottomMargin: 88
        spacing: 8
        model: ChallengeProvider.challenges
        // Pulled down from the top and let go: synchronise.
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (contentY < -originY - 72
                             && ChallengeProvider.etatSynchronisation.statut !== EtatChargement.Chargement)
                       ChallengeProvider.synchroniser()
        ScrollBar.vertical: ScrollBar {}

        delegate: CarteChallenge {
            width: ListView.view.width - 24
            x: 12
            onOuvert: ecran.ouvrir(index)
            onSuppressionDemandee: dialogueSuppression.ouvrirPour(idChallenge, titre)
        }
    }

    // One at most: a new one for each challenge chosen.
    Repeater {
        model: ecran.large && ecran._challengeBeside !== null ? [ecran._challengeBeside] : []
        ChallengeDetailScreen {
            required property var modelData
            objectName: "detailChallenge"
            integre: true
            challenge: modelData
            x: liste.x + liste.width + 20
            y: 0
            width: liste.width
            height: ecran.availableHeight
        }
    }

    RoundButton {
        objectName: "boutonAjouter"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        focusPolicy: Qt.TabFocus
        Material.background: AppTheme.actuel.bouton
        contentItem: Icone {
            nom: "add"
            color: AppTheme.actuel.boutonTexte
            taille: 26
        }
        Accessible.name: qsTr("Nouveau challenge")
        onClicked: ecran.creer()
    }

    DialogueSuppressionChallenge {
        id: dialogueSuppression
        texteAvertissement: qsTr("« %1 » sera retiré de la liste (et supprimé côté serveur à la prochaine synchronisation). Cette action est irréversible.")
    }

    MessageBref {
        id: message
        objectName: "messageChallenges"
    }

    Component {
        id: composantDetail
        ChallengeDetailScreen {}
    }

    Component {
        id: composantCreation
        CreerChallengeScreen {}
    }
}
