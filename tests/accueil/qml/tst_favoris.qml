import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The favorites screen over the app's reading state: deleting the verse of the day turns
// its heart off, and a favorite kept in another Bible language opens in that language.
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
                initialItem: FavorisScreen {}
            }
        }
    }

    TestCase {
        name: "FavorisScreen"
        when: windowShown

        property bool _fait: false

        function attendre(operation) {
            _fait = false
            operation(() => _fait = true)
            tryVerify(() => _fait, 5000)
        }

        function initTestCase() {
            attendre(fini => BibleProvider.init().then(fini))
        }

        function init() {
            LocaleProvider.definir("fr")
            attendre(fini => BibleProvider.changerLangue("fr").then(fini))
        }

        function test_videPuisSupprimerLeVersetDuJour() {
            let fenetre = createTemporaryObject(fabriqueFenetre, racine)
            let ecran = fenetre.navigateur.currentItem
            tryCompare(ecran.etat.etat, "statut", EtatChargement.Vide, 5000)
            const vide = findChild(ecran, "etatFavoris")
            verify(vide.visible)
            compare(findChild(vide, "messageEtat").text,
                    "Aucun favori pour l'instant.\nAppuie sur le cœur du verset du jour pour l'enregistrer ici.")
            verify(!findChild(vide, "reessayer").visible)
            fenetre.destroy()

            attendre(fini => BibleProvider.basculerFavoriVersetDuJour().then(fini))
            verify(BibleProvider.versetDuJourFavori)
            fenetre = createTemporaryObject(fabriqueFenetre, racine)
            ecran = fenetre.navigateur.currentItem
            tryCompare(ecran.etat.favoris, "count", 1, 5000)
            const favori = ecran.etat.favoris.get(0)
            const carte = findChild(ecran, "favori_" + favori.id)
            verify(carte !== null)
            compare(findChild(carte, "reference").text, BibleProvider.versetDuJour.reference)
            compare(findChild(carte, "texte").maximumLineCount, 3)
            waitForRendering(carte)
            mouseClick(findChild(carte, "supprimer"))
            tryVerify(() => !BibleProvider.versetDuJourFavori, 5000)
            tryVerify(() => findChild(ecran, "etatFavoris").visible)
        }

        function test_ouvrirUnFavoriDUneAutreLangue() {
            attendre(fini => BibleProvider.changerLangue("en").then(fini))
            attendre(fini => BibleProvider.basculerFavoriVersetDuJour().then(fini))
            const reference = BibleProvider.versetDuJour.reference
            attendre(fini => BibleProvider.changerLangue("fr").then(fini))

            const fenetre = createTemporaryObject(fabriqueFenetre, racine)
            const ecran = fenetre.navigateur.currentItem
            tryCompare(ecran.etat.favoris, "count", 1, 5000)
            const favori = ecran.etat.favoris.get(0)
            compare(favori.langue, "en")
            waitForRendering(ecran)
            mouseClick(findChild(ecran, "favori_" + favori.id))
            tryCompare(fenetre.navigateur, "depth", 2, 5000)
            compare(BibleProvider.langue, "en")
            compare(BibleProvider.livreCourant.nom + " " + BibleProvider.chapitreCourant + ":" + favori.verset, reference)

            // The language stays switched once the reader leaves the reading screen.
            fenetre.navigateur.pop(null, StackView.Immediate)
            compare(BibleProvider.langue, "en")
            mouseClick(findChild(ecran, "supprimer"))
            tryVerify(() => findChild(ecran, "etatFavoris").visible, 5000)
        }
    }
}
