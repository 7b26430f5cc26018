pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The home tab: the verse of the day on the daily picture, the tract of the day, and the
// two testaments. It starts the reading state once the first frame is on screen, and
// brings the verse of the day up to date when the app comes back on a new day.
Page {
    id: ecran
    // What a screen reader names this page.
    Accessible.name: qsTr("Accueil")

    // Today's picture, once the daily image service has answered with one.
    property string cheminPlaquette: ""
    // The record of the Bible language being read: the first installed one with its code,
    // else the first installed one, else French.
    readonly property var langueCourante: {
        const installees = LanguesBibliqueProvider.languesInstallees
        for (const langue of installees) {
            if (langue.code === BibleProvider.langue)
                return langue
        }
        if (installees.length > 0)
            return installees[0]
        return { code: "fr", label: "FR", nom: "Français", seulementNt: false }
    }
    property bool _initDemande: false
    // A wide screen: the verse and the tract in one column, the testaments and the plan's
    // chapter of the day in another, each as wide as a narrow window's column.
    readonly property bool large: width >= AppTheme.largeurDeuxColonnes

    // Asks the main screen to open its side drawer.
    signal menuDemande()

    function texteAPartager(): string {
        return BibleProvider.texteVersetDuJourPourPartage()
    }

    function copierVerset() {
        const texte = texteAPartager()
        if (texte === "")
            return
        Clipboard.setText(texte)
        message.duree = 2000
        message.afficher(qsTr("Verset copié"))
    }

    function partagerVerset() {
        const texte = texteAPartager()
        if (texte !== "")
            ShareService.share(texte)
    }

    function ouvrirTestament(testament: string) {
        if (testament === "AT" && ecran.langueCourante.seulementNt) {
            message.duree = 3000
            message.afficher(qsTr("L'Ancien Testament n'est pas encore disponible en %1").arg(ecran.langueCourante.label))
            return
        }
        ecran._empiler(composantLecture, { testamentInitial: testament })
    }

    function _empiler(composant, proprietes) {
        const fenetre = ecran.ApplicationWindow.window
        if (fenetre && fenetre.navigateur)
            fenetre.navigateur.push(composant, proprietes)
    }

    function _demarrerLecture() {
        if (_initDemande)
            return
        _initDemande = true
        BibleProvider.init()
    }

    Component.onCompleted: {
        PlaquetteService.obtenirImageDuJour().then(r => ecran.cheminPlaquette = r.valeur)
    }

    // The reading state opens the Bible only once the first frame is shown.
    Connections {
        target: ecran.Window.window
        enabled: !ecran._initDemande
        function onFrameSwapped() {
            ecran._demarrerLecture()
        }
    }

    // A failed heart or verse load, told while the reader sees this screen (the reading
    // screen tells its own while it is the one shown).
    Connections {
        target: BibleProvider
        function onEchec(texte: string) {
            if (ecran.visible && (!ecran.StackView.view || ecran.StackView.status === StackView.Active)) {
                message.duree = 4000
                message.afficher(texte)
            }
        }
    }

    // Back in the foreground: a new day brings its verse.
    Connections {
        target: Qt.application
        enabled: ecran._initDemande
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive)
                BibleProvider.rafraichirVersetDuJourSiNouveauJour()
        }
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
        Behavior on color {
            ColorAnimation { duration: AppTheme.dureeTransition }
        }
    }

    header: BarreTitre {
        titre: "Sefalu"
        onMenuDemande: ecran.menuDemande()

        ToolButton {
            objectName: "boutonTheme"
            focusPolicy: Qt.TabFocus
            Accessible.name: qsTr("Changer de thème")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: qsTr("Changer de thème")
            contentItem: Item {
                implicitWidth: 24
                implicitHeight: 24
                Icone {
                    anchors.centerIn: parent
                    nom: ThemeProvider.modeSombre ? "light_mode" : "dark_mode"
                    color: AppTheme.actuel.barreTitreTexte
                }
            }
            onClicked: ThemeProvider.basculer()
        }
    }

    Flickable {
        id: page
        objectName: "page"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        // The centred column of a readable width on a wide window; on a wider one two
        // columns as wide, 20 apart.
        width: ecran.large ? AppTheme.largeurLisibleDouble(parent.width) : AppTheme.largeurLisible(parent.width)
        contentHeight: colonne.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        GridLayout {
            id: colonne
            x: 16
            y: 16
            width: page.width - 32
            columns: ecran.large ? 2 : 1
            columnSpacing: 20
            rowSpacing: 20

            ColumnLayout {
                objectName: "colonneJour"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: 20

                CarteVersetDuJour {
                    objectName: "carteVerset"
                    Layout.fillWidth: true
                    cheminImage: ecran.cheminPlaquette
                    onCopieDemandee: ecran.copierVerset()
                    onPartageDemande: ecran.partagerVerset()
                }

                BanniereTraite {
                    objectName: "banniereTraite"
                    Layout.fillWidth: true
                    onEchecOuverture: {
                        message.duree = 4000
                        message.afficher(qsTr("Impossible d'ouvrir ce document."))
                    }
                    onVoirToutDemande: ecran._empiler(composantRessources, {})
                }
            }

            ColumnLayout {
                objectName: "colonneBible"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: 20

                Label {
                    Layout.fillWidth: true
                    text: qsTr("Parcourir la Bible")
                    color: AppTheme.actuel.texte
                    font.pixelSize: 22
                    font.weight: AppTheme.actuel.poidsTitre
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    CarteTestament {
                        objectName: "carteAncienTestament"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        icone: "account_balance"
                        texte: qsTr("Ancien\nTestament")
                        onClicked: ecran.ouvrirTestament("AT")
                    }
                    CarteTestament {
                        objectName: "carteNouveauTestament"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        icone: "menu_book"
                        texte: qsTr("Nouveau\nTestament")
                        onClicked: ecran.ouvrirTestament("NT")
                    }
                }

                CarteChapitreDuJour {
                    objectName: "carteChapitreDuJourAccueil"
                    Layout.fillWidth: true
                    visible: ecran.large && PlanLectureProvider.planActif !== null && PlanLectureProvider.chapitreDuJour !== null
                    chapitre: PlanLectureProvider.chapitreDuJour
                    onLectureDemandee: {
                        const jour = PlanLectureProvider.chapitreDuJour
                        if (jour && PlanLectureProvider.ouvrirChapitre(jour.livreAbreviation, jour.chapitre))
                            ecran._empiler(composantLecture, {})
                    }
                    onMarquageDemande: {
                        const jour = PlanLectureProvider.chapitreDuJour
                        if (jour)
                            PlanLectureProvider.marquerChapitreLu(jour.livreAbreviation, jour.chapitre)
                    }
                }
            }
        }
    }

    Component {
        id: composantLecture
        LectureScreen {}
    }

    Component {
        id: composantRessources
        RessourcesScreen {}
    }

    MessageBref {
        id: message
        objectName: "message"
    }
}
