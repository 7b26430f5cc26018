import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// No content server: the screen of Bibles to download says the catalogue could not be
// read, in the interface language, and offers to try again; the settings tab keeps its
// way to that screen.
Item {
    id: racine
    width: 420
    height: 780

    Component {
        id: fabrique
        BiblesDisponiblesScreen {
            anchors.fill: parent
        }
    }

    Component {
        id: fabriqueParametres
        ParametresScreen {
            anchors.fill: parent
        }
    }

    SignalSpy {
        id: changements
        target: LanguesBibliqueProvider.etat
        signalName: "changed"
    }

    TestCase {
        name: "CatalogueInjoignable"
        when: windowShown

        function test_echecAvecReessai_data() {
            return [
                { tag: "fr", langue: "fr", titre: "Autres bibles disponibles", bouton: "Réessayer",
                  message: "Le serveur ne répond pas. Vérifiez votre connexion Internet et réessayez." },
                { tag: "en", langue: "en", titre: "Other Bibles available", bouton: "Retry",
                  message: "The server does not answer. Check your Internet connection and try again." }
            ]
        }

        function test_echecAvecReessai(data) {
            LocaleProvider.definir(data.langue)
            tryCompare(LanguesBibliqueProvider.etat, "statut", EtatChargement.Echec, 10000)
            const ecran = createTemporaryObject(fabrique, racine)
            compare(findChild(ecran, "titre").text, data.titre)
            const vue = findChild(ecran, "etat")
            verify(vue.visible)
            verify(!findChild(ecran, "liste").visible)
            tryCompare(findChild(vue, "messageEtat"), "text", data.message)
            const reessayer = findChild(vue, "reessayer")
            verify(reessayer.visible)
            compare(reessayer.text, data.bouton)

            // A retry loads again, and fails again without a server.
            changements.clear()
            mouseClick(reessayer)
            tryVerify(() => changements.count >= 2, 10000)
            tryCompare(LanguesBibliqueProvider.etat, "statut", EtatChargement.Echec, 10000)
            compare(LanguesBibliqueProvider.installees.count, 5)
        }

        function test_entreeDesParametres() {
            tryCompare(LanguesBibliqueProvider.etat, "statut", EtatChargement.Echec, 10000)
            const parametres = createTemporaryObject(fabriqueParametres, racine)
            verify(findChild(parametres, "autresBibles").visible)
        }

        function cleanupTestCase() {
            LocaleProvider.definir("fr")
        }
    }
}
