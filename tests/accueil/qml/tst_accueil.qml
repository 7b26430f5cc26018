import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The home screen in a window with a navigator, against the test's content server: the
// verse of the day on today's picture, its copy text and heart, the tract banner, and the
// testament cards.
Item {
    id: racine
    width: 420
    height: 780

    Component {
        id: fabriqueFenetre
        ApplicationWindow {
            property alias navigateur: pile
            width: 420
            height: 780
            visible: true
            StackView {
                id: pile
                anchors.fill: parent
                initialItem: AccueilScreen {}
            }
        }
    }

    Component {
        id: fabriqueFavoris
        FavorisScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "AccueilScreen"
        when: windowShown

        property bool _fait: false

        function attendre(operation) {
            _fait = false
            operation(() => _fait = true)
            tryVerify(() => _fait, 5000)
        }

        function init() {
            LocaleProvider.definir("fr")
        }

        // A window on the home screen, once the reading state has its verse of the day.
        function accueil() {
            const fenetre = createTemporaryObject(fabriqueFenetre, racine)
            const ecran = fenetre.navigateur.currentItem
            // The new home screen opens the reading state again after its first frame: wait
            // until that is done and its verse is in.
            const pret = () => ecran._initDemande && BibleProvider.versetDuJour !== null
                         && BibleProvider.etatVersetDuJour.statut === EtatChargement.Pret
            tryVerify(pret, 5000, "verse of the day")
            if (BibleProvider.langue !== "fr")
                attendre(fini => BibleProvider.changerLangue("fr").then(fini))
            // A new window takes clicks once it has been drawn.
            waitForRendering(ecran)
            tryVerify(pret, 5000, "verse of the day")
            return fenetre
        }

        function test_copierDonneLeTexteExact() {
            const fenetre = accueil()
            const ecran = fenetre.navigateur.currentItem
            const verset = BibleProvider.versetDuJour
            compare(findChild(ecran, "texteVerset").text, verset.texte)
            compare(findChild(ecran, "referenceVerset").text, verset.reference)
            verify(!findChild(ecran, "etatVerset").visible)
            Clipboard.setText("")
            mouseClick(findChild(ecran, "copier"))
            compare(Clipboard.text(), verset.texte + "\n\n— " + verset.reference + " · Sefalu")
            const message = findChild(ecran, "message")
            tryVerify(() => message.affiche)
            compare(message.texte, "Verset copié")
            compare(message.duree, 2000)
        }

        function test_coeurDeuxFoisNeGardeRien() {
            const fenetre = accueil()
            const coeur = findChild(fenetre.navigateur.currentItem, "favori")
            verify(!BibleProvider.versetDuJourFavori)
            compare(findChild(coeur, "infobulle").text, "Ajouter aux favoris")
            verify(coeur.contour)
            mouseClick(coeur)
            tryVerify(() => BibleProvider.versetDuJourFavori)
            compare(findChild(coeur, "infobulle").text, "Retirer des favoris")
            verify(!coeur.contour)
            mouseClick(coeur)
            tryVerify(() => !BibleProvider.versetDuJourFavori)
            verify(coeur.contour)
            const favoris = createTemporaryObject(fabriqueFavoris, racine)
            tryVerify(() => findChild(favoris, "etatFavoris").visible, 5000)
        }

        function test_imageDuJour() {
            const fenetre = accueil()
            const ecran = fenetre.navigateur.currentItem
            tryVerify(() => ecran.cheminPlaquette !== "", 10000, "daily picture path")
            verify(ecran.cheminPlaquette.endsWith("/plaquette_jour.jpg"))
            const image = findChild(ecran, "imageDuJour")
            tryVerify(() => image.chargee, 5000)
            // Dark enough for white text over a white sky.
            compare(image.voile, AppTheme.actuel.voileImage)
            verify(image.voile >= 0.55)
        }

        function test_banniereEtVoirTout() {
            const fenetre = accueil()
            const ecran = fenetre.navigateur.currentItem
            const banniere = findChild(ecran, "banniereTraite")
            tryVerify(() => banniere.visible, 10000, "tract banner")
            compare(findChild(banniere, "titreTraite").text, TraiteProvider.traiteDuJourPour("fr").titre)
            // The tests' stand-in opener takes no document: its failure is shown.
            mouseClick(findChild(banniere, "panneauTraite"))
            const message = findChild(ecran, "message")
            tryVerify(() => message.affiche)
            compare(message.texte, "Impossible d'ouvrir ce document.")

            mouseClick(findChild(banniere, "voirTout"))
            tryCompare(fenetre.navigateur, "depth", 2)
            const ressources = fenetre.navigateur.currentItem
            tryVerify(() => findChild(ressources, "document_t1") !== null)
            verify(findChild(ressources, "document_l1") !== null)
            compare(findChild(ressources, "document_a1"), null)
            verify(findChild(ressources, "sectionTraites").visible)
            verify(findChild(ressources, "sectionLivres").visible)
            verify(!findChild(ressources, "vide").visible)
        }

        function test_testaments() {
            const fenetre = accueil()
            const ecran = fenetre.navigateur.currentItem
            mouseClick(findChild(ecran, "carteNouveauTestament"))
            tryCompare(fenetre.navigateur, "depth", 2)
            compare(fenetre.navigateur.currentItem.testamentInitial, "NT")
            fenetre.navigateur.pop(null, StackView.Immediate)
            mouseClick(findChild(ecran, "carteAncienTestament"))
            tryCompare(fenetre.navigateur, "depth", 2)
            compare(fenetre.navigateur.currentItem.testamentInitial, "AT")
            fenetre.navigateur.pop(null, StackView.Immediate)

            // Ghomala' has the New Testament only.
            attendre(fini => BibleProvider.changerLangue("bbj").then(fini))
            tryVerify(() => ecran.langueCourante.code === "bbj", 5000)
            mouseClick(findChild(ecran, "carteAncienTestament"))
            const message = findChild(ecran, "message")
            tryVerify(() => message.affiche)
            compare(message.texte, "L'Ancien Testament n'est pas encore disponible en Ghomala'")
            compare(message.duree, 3000)
            compare(fenetre.navigateur.depth, 1)
            mouseClick(findChild(ecran, "carteNouveauTestament"))
            tryCompare(fenetre.navigateur, "depth", 2)
            fenetre.navigateur.pop(null, StackView.Immediate)
            attendre(fini => BibleProvider.changerLangue("fr").then(fini))
        }
    }
}
