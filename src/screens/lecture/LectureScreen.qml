pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Where the Bible is read: the books of the current Bible, the chapters of the book
// picked, then the chapter text. The mode follows the shared reading state: a chapter
// opened anywhere shows here too.
//
// The same screen is the Read tab and a screen pushed on the window's navigator (by the
// home screen's testament cards, search results, favorites, plan days). It knows it was
// pushed when a StackView holds it: its back arrow then pops it, while the tab's screen
// starts with the menu button that opens the side drawer.
Page {
    id: ecran
    // What a screen reader names this page.
    Accessible.name: qsTr("Lecture")

    // "AT" or "NT": the book picker lists only that testament. Empty on the tab's screen.
    property string testamentInitial: ""
    // The book picked in this screen's book picker (a Livre), or null.
    property var livreChoisi: null

    // "lecture" while a chapter is open, "chapitres" once a book is picked, else "livres".
    readonly property string mode: BibleProvider.livreCourant ? "lecture" : (livreChoisi ? "chapitres" : "livres")
    readonly property bool empile: StackView.view !== null
    // The screen the reader sees: the top of the navigator when pushed, the visible tab
    // otherwise. Only that one answers the keyboard and reports failures.
    readonly property bool actif: empile ? StackView.status === StackView.Active : visible
    readonly property bool feuilleOuverte: choixSurlignage.visible || reglages.visible || menuVerset.visible
                                           || selecteurPassage.visible || dialogueAllerA.visible

    // Asks the main screen to open its side drawer.
    signal menuDemande()

    // On a wide window the book and chapter panel may stay beside the text (remembered).
    readonly property bool _panneauPossible: width >= 1100 && mode === "lecture"

    // "Go to…": a typed passage opens here.
    function ouvrirAllerA() {
        dialogueAllerA.ouvrirVide()
    }

    function retour() {
        if (mode === "chapitres") {
            livreChoisi = null
        } else if (mode === "lecture" && (livreChoisi || !empile)) {
            // Back to the chapters of the book being read: the one picked, unless next or
            // previous went on into another, or the tab shows a chapter opened elsewhere.
            // A copy of the book: the open book itself goes with the chapter.
            livreChoisi = BibleProvider.livreParId(BibleProvider.livreCourant.id)
            BibleProvider.fermerLecture()
        } else if (empile) {
            StackView.view.pop()
        }
    }

    // The book shown (its id, -1 for none), to notice the reader going on into another
    // book from a screen opened on a chapter: back then leads to that book's chapters.
    property int _idLivreAffiche: -1
    function _suivreLivreAffiche() {
        const livre = BibleProvider.livreCourant
        if (!livre) {
            _idLivreAffiche = -1
            return
        }
        if (actif && _idLivreAffiche >= 0 && livre.id !== _idLivreAffiche)
            livreChoisi = BibleProvider.livreParId(livre.id)
        _idLivreAffiche = livre.id
    }
    // A screen pushed while its chapter loads starts from that chapter, not the one before.
    Component.onCompleted: {
        if (BibleProvider.livreCourant && BibleProvider.etatChapitre.statut !== EtatChargement.Chargement)
            _idLivreAffiche = BibleProvider.livreCourant.id
    }

    // Steps to the next installed Bible language (the first when the current one is not
    // installed). The open chapter follows when the new Bible has its book.
    function cycleLangue() {
        const codes = LanguesBibliqueProvider.languesInstallees.map(langue => langue.code)
        const code = LangueLecture.langueSuivante(codes, BibleProvider.langue)
        if (code !== "")
            BibleProvider.changerLangue(code)
    }

    function copierSelection() {
        _copier(BibleProvider.texteSelectionPourPartage())
    }

    // The selected verses of both Bibles side by side.
    function copierLesDeux() {
        _copier(comparaison.texteSelectionDesDeux())
    }

    function _copier(texte: string) {
        const nombre = BibleProvider.selection.length
        Clipboard.setText(texte)
        BibleProvider.viderSelection()
        if (actif) {
            message.duree = 2000
            message.afficher(qsTr("%n verset(s) copié(s)", "", nombre))
        }
    }

    // The open chapter's audio, from the start of `verset`.
    function ecouterAPartirDe(verset: int) {
        const livre = BibleProvider.livreCourant
        if (!livre || verset <= 0)
            return
        AudioProvider.ecouterAPartirDe(BibleProvider.langue, livre.abreviation, BibleProvider.chapitreCourant, verset,
                                       livre.nom + " " + BibleProvider.chapitreCourant)
    }
    // The chapter shown is the one whose audio is active.
    readonly property bool _audioDuChapitre: BibleProvider.livreCourant !== null && AudioProvider.chapitreActif > 0
        && AudioProvider.langueActive === BibleProvider.langue
        && AudioProvider.livreActif === BibleProvider.livreCourant.abreviation
        && AudioProvider.chapitreActif === BibleProvider.chapitreCourant

    function partagerSelection() {
        ShareService.share(BibleProvider.texteSelectionPourPartage(), "").then(() => BibleProvider.viderSelection())
    }

    function ouvrirChoixSurlignage(verset: int) {
        choixSurlignage.versets = []
        choixSurlignage.verset = verset
        choixSurlignage.open()
    }

    // The highlight choice for every selected verse.
    function surlignerSelection() {
        const versets = BibleProvider.selection.slice().sort((a, b) => a - b)
        if (versets.length === 0)
            return
        choixSurlignage.versets = versets
        choixSurlignage.verset = versets[0]
        choixSurlignage.open()
    }

    // What the verse menu copies or shares: the selection when the verse is in it, else
    // that verse alone.
    function _selectionnerPourMenu(verset: int) {
        if (BibleProvider.selection.indexOf(verset) >= 0)
            return
        BibleProvider.viderSelection()
        BibleProvider.toggleSelectionVerset(verset)
    }

    // Every verse of the open chapter selected (Ctrl+A).
    function selectionnerTout() {
        const modele = BibleProvider.versets
        const total = modele.rowCount()
        let trouves = 0
        // Verse numbers run from 1; a chapter may skip some.
        for (let v = 1; trouves < total && v <= total + 200; ++v) {
            if (modele.indexDuVerset(v) < 0)
                continue
            ++trouves
            if (BibleProvider.selection.indexOf(v) < 0)
                BibleProvider.toggleSelectionVerset(v)
        }
    }

    // After a change of Bible the picked book is that Bible's book with the same
    // abbreviation, or none when this Bible lacks it.
    function _suivreLivreChoisi() {
        if (!livreChoisi)
            return
        const abreviation = livreChoisi.abreviation
        const livre = BibleProvider.livres.find(l => l.abreviation === abreviation)
        livreChoisi = livre === undefined ? null : livre
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
        Behavior on color {
            ColorAnimation { duration: AppTheme.dureeTransition }
        }
    }

    header: Item {
        implicitHeight: 56

        BarreTitre {
            objectName: "barreTitre"
            anchors.fill: parent
            visible: !BibleProvider.selectionActive
            titre: {
                if (ecran.mode === "lecture")
                    return BibleProvider.livreCourant.nom + " " + BibleProvider.chapitreCourant
                if (ecran.mode === "chapitres")
                    return ecran.livreChoisi.nom
                return qsTr("Lecture")
            }
            boutonMenu: ecran.mode === "livres" && !ecran.empile
            boutonRetour: !boutonMenu
            onMenuDemande: ecran.menuDemande()
            onRetourDemande: ecran.retour()
            // The chapter's title opens the book and chapter picker.
            titreActif: ecran.mode === "lecture"
            titreAccessible: qsTr("Choisir un livre et un chapitre (%1)").arg(titre)
            onTitreDemande: selecteurPassage.open()

            ToolButton {
                objectName: "boutonPanneauLivres"
                visible: ecran._panneauPossible
                focusPolicy: Qt.TabFocus
                checkable: true
                checked: LecturePrefsProvider.panneauLivres
                Accessible.name: qsTr("Livres et chapitres à côté du texte")
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Accessible.name
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Icone {
                        anchors.centerIn: parent
                        nom: "vertical_split"
                        color: AppTheme.actuel.barreTitreTexte
                        opacity: parent.parent.checked ? 1 : 0.7
                    }
                }
                onToggled: LecturePrefsProvider.panneauLivres = checked
            }
            // Where the bar has room for it; Ctrl+L and the search field take a passage anywhere.
            ToolButton {
                objectName: "boutonAllerA"
                visible: ecran.width >= AppTheme.largeurRail
                focusPolicy: Qt.TabFocus
                Accessible.name: qsTr("Aller à…")
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Aller à… (Ctrl+L)")
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Icone {
                        anchors.centerIn: parent
                        nom: "near_me"
                        color: AppTheme.actuel.barreTitreTexte
                    }
                }
                onClicked: ecran.ouvrirAllerA()
            }

            BoutonComparer {
                objectName: "boutonComparer"
                comparaison: comparaison
                enLecture: ecran.mode === "lecture"
            }
            BoutonAudio {
                objectName: "boutonAudio"
                visible: ecran.mode === "lecture" && BibleProvider.livreDisponible
                langue: BibleProvider.langue
                livre: BibleProvider.livreCourant ? BibleProvider.livreCourant.abreviation : ""
                chapitre: BibleProvider.chapitreCourant
                titre: BibleProvider.livreCourant ? BibleProvider.livreCourant.nom + " " + BibleProvider.chapitreCourant : ""
            }
            ToolButton {
                objectName: "boutonAffichage"
                focusPolicy: Qt.TabFocus
                visible: ecran.mode === "lecture"
                text: "Aa"
                font.bold: true
                font.pixelSize: 16
                Material.foreground: AppTheme.actuel.barreTitreTexte
                Accessible.name: qsTr("Taille et police")
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Taille et police")
                onClicked: reglages.open()
            }
            ToolButton {
                objectName: "boutonLangue"
                leftPadding: 12
                rightPadding: 12
                focusPolicy: Qt.TabFocus
                text: LangueLecture.labelCourtLangue(BibleProvider.langue)
                font.bold: true
                Material.foreground: AppTheme.actuel.barreTitreTexte
                Accessible.name: qsTr("Changer la langue de la Bible")
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Changer la langue de la Bible")
                onClicked: ecran.cycleLangue()
            }
        }

        BarreSelectionVersets {
            objectName: "barreSelection"
            anchors.fill: parent
            visible: BibleProvider.selectionActive
            nombre: BibleProvider.selection.length
            onFermer: BibleProvider.viderSelection()
            onCopier: ecran.copierSelection()
            onPartager: ecran.partagerSelection()
            onSurligner: ecran.surlignerSelection()
            onEcouter: {
                const versets = BibleProvider.selection.slice().sort((a, b) => a - b)
                BibleProvider.viderSelection()
                ecran.ecouterAPartirDe(versets.length > 0 ? versets[0] : 0)
            }
            favoris: ecran._tousFavoris(BibleProvider.selection)
            onBasculerFavori: favorisChapitre.basculer(BibleProvider.selection)
            lesDeux: comparaison.affichee
            onCopierLesDeux: ecran.copierLesDeux()
        }
    }

    // The side panel of a wide window: books, then the chapters of the one chosen.
    Rectangle {
        id: panneauLateral
        objectName: "panneauLateral"
        visible: ecran._panneauPossible && LecturePrefsProvider.panneauLivres
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 340
        color: AppTheme.actuel.surface
        PanneauPassage {
            objectName: "panneauPassageLateral"
            anchors.fill: parent
            anchors.margins: 12
            onChapitreChoisi: (livre, chapitre) => BibleProvider.chargerChapitre(livre, chapitre)
        }
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: AppTheme.actuel.separateur
        }
    }

    StackLayout {
        anchors.fill: parent
        anchors.leftMargin: panneauLateral.visible ? panneauLateral.width : 0
        currentIndex: ecran.mode === "lecture" ? 2 : ecran.mode === "chapitres" ? 1 : 0

        SelecteurLivres {
            objectName: "selecteurLivres"
            livres: BibleProvider.livres
            testament: ecran.testamentInitial
            labelLangue: LangueLecture.labelCourtLangue(BibleProvider.langue)
            onLivreChoisi: livre => ecran.livreChoisi = livre
        }

        // In the centred column of the book list on a wide window.
        Item {
            SelecteurChapitres {
                objectName: "selecteurChapitres"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: AppTheme.largeurLisible(parent.width)
                nbChapitres: ecran.livreChoisi ? ecran.livreChoisi.nbChapitres : 0
                onChapitreChoisi: chapitre => BibleProvider.chargerChapitre(ecran.livreChoisi, chapitre)
            }
        }

        ColumnLayout {
            spacing: 0

            EnteteComparaison {
                objectName: "enteteComparaison"
                Layout.fillWidth: true
                Layout.preferredHeight: visible ? implicitHeight : 0
                visible: comparaison.affichee
                comparaison: comparaison
                xColonnes: afficheChapitre.xRangee
                largeurCellule: afficheChapitre.largeurCellule
                ecart: afficheChapitre.ecartColonnes
                nomLivre: BibleProvider.livreCourant ? BibleProvider.livreCourant.nom : ""
            }

            AfficheChapitre {
                id: afficheChapitre
                objectName: "afficheChapitre"
                comparaison: comparaison
                labelLangue: LangueLecture.labelCourtLangue(BibleProvider.langue)
                versetEntendu: ecran._audioDuChapitre ? AudioProvider.versetEntendu : 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                onSurlignageDemande: verset => ecran.ouvrirChoixSurlignage(verset)
                onMenuDemande: (verset, ligne, point) => {
                    menuVerset.verset = verset
                    menuVerset.popup(ligne, point)
                }
            }

            MiniLecteurAudio {
                objectName: "miniLecteur"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                langue: BibleProvider.langue
                livre: ecran.mode === "lecture" && BibleProvider.livreCourant ? BibleProvider.livreCourant.abreviation : ""
                chapitre: BibleProvider.chapitreCourant
            }
        }
    }

    // A second Bible beside the first, while the screen has room for two columns.
    EtatComparaison {
        id: comparaison
        bible: BibleProvider
        depotBible: DepotBible
        depotPreferences: DepotPreferences
        languesInstallees: LanguesBibliqueProvider.languesInstallees.map(langue => langue.code)
        largeurSuffisante: ecran.width >= AppTheme.largeurComparaison
    }

    ChoixSurlignageSheet {
        id: choixSurlignage
        objectName: "choixSurlignage"
        zone: ecran
    }

    FavorisChapitre {
        id: favorisChapitre
        bible: BibleProvider
        depot: DepotFavoris
        onEchec: texte => {
            message.duree = 4000
            message.afficher(texte)
        }
    }

    // True when every verse of `versets` is a favorite (read from the list, so that a
    // binding follows it).
    function _tousFavoris(versets: var): bool {
        const favoris = favorisChapitre.versets
        return versets.length > 0 && versets.every(v => favoris.indexOf(v) >= 0)
    }

    // The verses the verse menu acts on: the selection when the verse is in it, else that
    // verse alone.
    function _versetsDuMenu(verset: int): var {
        return BibleProvider.selection.indexOf(verset) >= 0 ? BibleProvider.selection.slice() : [verset]
    }

    // The right-click menu of a verse: the desktop form of the long press and of the
    // selection bar.
    MenuFlottant {
        id: menuVerset
        objectName: "menuVerset"
        property int verset: 0

        MenuItem {
            objectName: "menuSurligner"
            text: qsTr("Surligner")
            onTriggered: ecran.ouvrirChoixSurlignage(menuVerset.verset)
        }
        MenuItem {
            objectName: "menuFavori"
            text: ecran._tousFavoris(ecran._versetsDuMenu(menuVerset.verset)) ? qsTr("Retirer des favoris")
                                                                             : qsTr("Ajouter aux favoris")
            onTriggered: favorisChapitre.basculer(ecran._versetsDuMenu(menuVerset.verset))
        }
        MenuItem {
            objectName: "menuEcouter"
            text: qsTr("Écouter à partir d'ici")
            onTriggered: ecran.ecouterAPartirDe(menuVerset.verset)
        }
        MenuItem {
            objectName: "menuCopier"
            text: qsTr("Copier")
            onTriggered: {
                ecran._selectionnerPourMenu(menuVerset.verset)
                ecran.copierSelection()
            }
        }
        MenuItem {
            objectName: "menuCopierLesDeux"
            visible: comparaison.affichee
            height: visible ? implicitHeight : 0
            text: qsTr("Copier les deux")
            onTriggered: {
                ecran._selectionnerPourMenu(menuVerset.verset)
                ecran.copierLesDeux()
            }
        }
        MenuItem {
            objectName: "menuPartager"
            text: qsTr("Partager")
            onTriggered: {
                ecran._selectionnerPourMenu(menuVerset.verset)
                ecran.partagerSelection()
            }
        }
    }

    SelecteurPassage {
        id: selecteurPassage
        objectName: "selecteurPassage"
        zone: ecran
    }

    DialogueAllerA {
        id: dialogueAllerA
        objectName: "dialogueAllerA"
    }

    ReglagesAffichageSheet {
        id: reglages
        objectName: "reglagesAffichage"
        zone: ecran
    }

    MessageBref {
        id: message
        objectName: "message"
    }

    Connections {
        target: BibleProvider
        function onLivresChanged() {
            ecran._suivreLivreChoisi()
        }
        function onChapitreChanged() {
            ecran._suivreLivreAffiche()
        }
        // Failures of loads started anywhere are told by the screen the reader sees.
        function onEchec(texte: string) {
            if (ecran.actif) {
                message.duree = 4000
                message.afficher(texte)
            }
        }
    }

    // Desktop keys, only on the screen the reader sees: Left and Right change chapter;
    // Up, Down, Space, Page Down, Shift+Space and Page Up scroll the text as in a document,
    // and a page down at the chapter's end goes on to the next; Home and End reach its
    // start and end; Ctrl+A selects its verses and Ctrl+C copies the selected ones.
    readonly property bool _clavierLecture: ecran.actif && ecran.mode === "lecture" && !ecran.feuilleOuverte
    Shortcut {
        sequence: "Left"
        enabled: ecran._clavierLecture && BibleProvider.aChapitrePrecedent
        onActivated: BibleProvider.chargerChapitrePrecedent()
    }
    Shortcut {
        sequence: "Right"
        enabled: ecran._clavierLecture && BibleProvider.aChapitreSuivant
        onActivated: BibleProvider.chargerChapitreSuivant()
    }
    Shortcut {
        sequences: ["Space", StandardKey.MoveToNextPage]
        enabled: ecran._clavierLecture
        onActivated: {
            if (afficheChapitre.enFin && BibleProvider.aChapitreSuivant)
                BibleProvider.chargerChapitreSuivant()
            else
                afficheChapitre.defilerPage(1)
        }
    }
    Shortcut {
        sequence: "Down"
        enabled: ecran._clavierLecture
        onActivated: afficheChapitre.defiler(3 * afficheChapitre.policeVerset.pixelSize)
    }
    Shortcut {
        sequence: "Up"
        enabled: ecran._clavierLecture
        onActivated: afficheChapitre.defiler(-3 * afficheChapitre.policeVerset.pixelSize)
    }
    Shortcut {
        sequences: ["Home", "Ctrl+Home"]
        enabled: ecran._clavierLecture
        onActivated: afficheChapitre.allerAuBord(-1)
    }
    Shortcut {
        sequences: ["End", "Ctrl+End"]
        enabled: ecran._clavierLecture
        onActivated: afficheChapitre.allerAuBord(1)
    }
    Shortcut {
        sequence: "Ctrl+A"
        enabled: ecran._clavierLecture
        onActivated: ecran.selectionnerTout()
    }
    Shortcut {
        sequence: "Ctrl+C"
        enabled: ecran._clavierLecture && BibleProvider.selectionActive
        onActivated: ecran.copierSelection()
    }
    Shortcut {
        sequences: ["Shift+Space", StandardKey.MoveToPreviousPage]
        enabled: ecran._clavierLecture
        onActivated: afficheChapitre.defilerPage(-1)
    }
    // A sheet closes itself on Escape; without one, Escape clears the selection.
    Shortcut {
        sequence: "Escape"
        enabled: ecran.actif && !ecran.feuilleOuverte && BibleProvider.selectionActive
        onActivated: BibleProvider.viderSelection()
    }
}
