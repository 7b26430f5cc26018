import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// With no content server: the verse card is the plain brand colour, the tract banner
// takes no space, and the resources screen says there is nothing.
Item {
    id: racine
    width: 420
    height: 780

    Component {
        id: fabriqueAccueil
        AccueilScreen {
            anchors.fill: parent
        }
    }

    Component {
        id: fabriqueRessources
        RessourcesScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "HorsLigne"
        when: windowShown

        property var _reponse: undefined

        function init() {
            LocaleProvider.definir("fr")
        }

        function test_accueilSansServeur() {
            const ecran = createTemporaryObject(fabriqueAccueil, racine)
            const carte = findChild(ecran, "carteVerset")
            compare(carte.color, AppTheme.actuel.primaire)
            tryVerify(() => BibleProvider.versetDuJour !== null, 5000, "verse of the day")
            // The screen asked once; the same question gets its answer too.
            _reponse = undefined
            PlaquetteService.obtenirImageDuJour().then(r => _reponse = r.valeur)
            tryVerify(() => _reponse !== undefined, 15000)
            compare(_reponse, "")
            compare(ecran.cheminPlaquette, "")
            verify(!findChild(ecran, "imageDuJour").chargee)
            tryVerify(() => TraiteProvider.etat.statut !== EtatChargement.Chargement, 15000)
            verify(!findChild(ecran, "banniereTraite").visible)
        }

        function test_ressourcesVides_data() {
            return [
                { tag: "fr", langue: "fr", texte: "Aucune ressource disponible pour le moment." },
                { tag: "en", langue: "en", texte: "No resources available at the moment." }
            ]
        }

        function test_ressourcesVides(data) {
            LocaleProvider.definir(data.langue)
            const ecran = createTemporaryObject(fabriqueRessources, racine)
            tryVerify(() => TraiteProvider.etat.statut !== EtatChargement.Chargement, 15000)
            const vide = findChild(ecran, "chargement")
            verify(vide.visible)
            compare(findChild(vide, "messageEtat").text, data.texte)
            // The server may only be out of reach: the reader can try again.
            verify(findChild(vide, "reessayer").visible)
            verify(!findChild(ecran, "sectionTraites").visible)
            verify(!findChild(ecran, "sectionLivres").visible)
        }
    }
}
