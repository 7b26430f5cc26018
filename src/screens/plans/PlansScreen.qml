pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The reading plans tab: the active plan's chapter of the day (or its completion), where
// the reader stands (progress ring, streak, chapters read, the last four weeks), then one
// card per plan. "+" opens the creation form. The plans load after the window's first
// frame. Keyboard: arrows move among the plans, Enter opens one, Delete asks to delete it.
Page {
    id: ecran
    // What a screen reader names this page.
    Accessible.name: qsTr("Plans")

    property bool _initDemande: false
    // A wide screen: the list, and the chosen plan's days beside it.
    readonly property bool large: width >= AppTheme.largeurDeuxColonnes
    // The plan shown beside the list (its id; 0 for the first plan).
    property int planChoisi: 0
    // The plan shown beside the list: the one chosen while it is there, else the first.
    readonly property var _planBeside: {
        void ecran._revisionPlans
        const plans = PlanLectureProvider.plans
        let premier = null
        for (let ligne = 0; ligne < plans.count; ++ligne) {
            const plan = plans.get(ligne)
            if (plan.id === planChoisi)
                return plan
            if (premier === null)
                premier = plan
        }
        return premier
    }
    readonly property bool _auPremierPlan: visible && (!StackView.view || StackView.status === StackView.Active)

    // Asks the main screen to open its side drawer.
    signal menuDemande()

    function _empiler(composant, proprietes) {
        const fenetre = ecran.ApplicationWindow.window
        if (fenetre && fenetre.navigateur)
            fenetre.navigateur.push(composant, proprietes)
    }

    function ouvrirChapitreDuJour() {
        const chapitre = PlanLectureProvider.chapitreDuJour
        if (chapitre && PlanLectureProvider.ouvrirChapitre(chapitre.livreAbreviation, chapitre.chapitre))
            _empiler(composantLecture, {})
    }

    function marquerChapitreDuJour() {
        const chapitre = PlanLectureProvider.chapitreDuJour
        if (chapitre)
            PlanLectureProvider.marquerChapitreLu(chapitre.livreAbreviation, chapitre.chapitre)
    }

    function creerPlan() {
        _empiler(composantCreation, {})
    }

    function ouvrirPlan(ligne: int) {
        const plan = PlanLectureProvider.plans.get(ligne)
        if (!plan)
            return
        if (large)
            planChoisi = plan.id
        else
            _empiler(composantDetail, { planId: plan.id, nomPlan: plan.nom })
    }

    function modifierPlan(ligne: int) {
        const plan = PlanLectureProvider.plans.get(ligne)
        if (plan)
            dialogueModification.ouvrirPour(plan)
    }

    function supprimerPlan(ligne: int) {
        const plan = PlanLectureProvider.plans.get(ligne)
        if (plan)
            dialogueSuppression.ouvrirPour(plan.id, plan.nom)
    }

    function _demarrer() {
        if (_initDemande)
            return
        _initDemande = true
        // Loads once for the whole run; a failure shows with its retry.
        PlanLectureProvider.init()
    }

    // The plans load after the window's first frame, shown or not: the side drawer's
    // reading figures come from them and must be right before this tab is ever opened.
    Connections {
        target: ecran.Window.window
        enabled: !ecran._initDemande
        function onFrameSwapped() {
            ecran._demarrer()
        }
    }

    // Counts the changes of the plans' list, for what is read from it by row.
    property int _revisionPlans: 0
    Connections {
        target: PlanLectureProvider.plans
        function onModelReset() { ++ecran._revisionPlans }
        function onDataChanged() { ++ecran._revisionPlans }
        function onCountChanged() { ++ecran._revisionPlans }
    }

    // Failures of the reader's own changes, told while this tab is the one shown.
    Connections {
        target: PlanLectureProvider
        function onEchec(texte: string) {
            if (ecran._auPremierPlan)
                message.afficher(texte)
        }
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
        Behavior on color {
            ColorAnimation { duration: AppTheme.dureeTransition }
        }
    }

    header: BarreTitre {
        titre: "Plans"
        onMenuDemande: ecran.menuDemande()
    }

    // First load, no plan yet, or a failed load with its retry.
    VueEtatChargement {
        objectName: "etatPlans"
        anchors.centerIn: parent
        width: parent.width - 48
        etat: PlanLectureProvider.etat
        texteVide: qsTr("Aucun plan pour le moment.\nAppuie sur + pour en créer un.")
    }

    ListePlans {
        id: liste
        objectName: "listePlans"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        // The centred column of a readable width on a wide window; on a wider one the
        // left of two, the chosen plan's days in the right.
        width: ecran.large ? Math.min(AppTheme.largeurColonne, (parent.width - 20) / 2) : AppTheme.largeurLisible(parent.width)
        x: ecran.large ? Math.round((parent.width - 2 * width - 20) / 2) : Math.round((parent.width - width) / 2)
        onOuvertureDemandee: ligne => ecran.ouvrirPlan(ligne)
        onModificationDemandee: ligne => ecran.modifierPlan(ligne)
        onSuppressionDemandee: ligne => ecran.supprimerPlan(ligne)
        onLectureDuJourDemandee: ecran.ouvrirChapitreDuJour()
        onMarquageDuJourDemande: ecran.marquerChapitreDuJour()
    }

    ColumnLayout {
        objectName: "detailPlan"
        visible: ecran.large && ecran._planBeside !== null && liste.visible
        x: liste.x + liste.width + 20
        width: liste.width
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: 0

        Label {
            objectName: "nomPlanChoisi"
            Layout.fillWidth: true
            Layout.margins: 16
            textFormat: Text.PlainText
            text: ecran._planBeside ? ecran._planBeside.nom : ""
            elide: Text.ElideRight
            color: AppTheme.actuel.texte
            font.pixelSize: 22
            font.weight: AppTheme.actuel.poidsTitre
        }
        // Reads nothing until shown (plan 0).
        PlanDetailScreen {
            objectName: "joursPlanChoisi"
            Layout.fillWidth: true
            Layout.fillHeight: true
            integre: true
            planId: parent.visible ? ecran._planBeside.id : 0
            nomPlan: parent.visible ? ecran._planBeside.nom : ""
        }
    }

    // Creates a plan.
    RoundButton {
        objectName: "boutonAjouter"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: 60
        height: 60
        focusPolicy: Qt.TabFocus
        Material.elevation: 6
        Material.background: AppTheme.actuel.primaire
        Accessible.name: qsTr("Nouveau plan")
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: qsTr("Nouveau plan")
        contentItem: Item {
            Icone {
                anchors.centerIn: parent
                nom: "add"
                taille: 28
                color: AppTheme.actuel.surPrimaire
            }
        }
        onClicked: ecran.creerPlan()
    }

    ModificationPlanDialog {
        id: dialogueModification
        onClosed: liste.forceActiveFocus()
    }

    SuppressionPlanDialog {
        id: dialogueSuppression
        onClosed: liste.forceActiveFocus()
    }

    MessageBref {
        id: message
        objectName: "message"
    }

    Component {
        id: composantLecture
        LectureScreen {}
    }

    Component {
        id: composantCreation
        CreerPlanScreen {}
    }

    Component {
        id: composantDetail
        PlanDetailScreen {}
    }
}
