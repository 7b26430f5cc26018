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

    function _empiler(composant, proprietes) {
        if (ecran.StackView.view)
            ecran.StackView.view.push(composant, proprietes)
    }

    function ouvrir(ligne: int) {
        const challenge = ChallengeProvider.challenges.get(ligne)
        if (challenge)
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
        anchors.horizontalCenter: parent.horizontalCenter
        width: AppTheme.largeurLisible(parent.width)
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
