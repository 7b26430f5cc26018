import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The screen of Bibles to download: its cards from plain data, then real downloads from
// the test's content server through the app's language state.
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

    TestCase {
        name: "BiblesDisponiblesScreen"
        when: windowShown

        function init() {
            LocaleProvider.definir("fr")
        }

        function carte(ecran, code) {
            tryVerify(() => findChild(ecran, "carte_" + code) !== null, 5000, "card " + code)
            return findChild(ecran, "carte_" + code)
        }

        function test_ecranVide_data() {
            return [
                { tag: "fr", langue: "fr", texte: "Tu es déjà à jour.", titre: "Autres bibles disponibles" },
                { tag: "en", langue: "en", texte: "You're already up to date.", titre: "Other Bibles available" }
            ]
        }

        function test_ecranVide(data) {
            LocaleProvider.definir(data.langue)
            const ecran = createTemporaryObject(fabrique, racine, { langues: [] })
            verify(findChild(ecran, "aJour").visible)
            compare(findChild(ecran, "aJour").text, data.texte)
            verify(!findChild(ecran, "liste").visible)
            compare(findChild(ecran, "titre").text, data.titre)
        }

        function test_cartes_data() {
            return [
                { tag: "taille et NT", langue: "fr", tailleMb: 12.6, nt: true, details: "13 Mo • Nouveau Testament seul" },
                { tag: "taille entière", langue: "fr", tailleMb: 3, nt: false, details: "3 Mo" },
                { tag: "NT sans taille", langue: "fr", tailleMb: undefined, nt: true, details: "Nouveau Testament seul" },
                { tag: "en anglais", langue: "en", tailleMb: 12.6, nt: true, details: "13 Mo • New Testament only" },
                { tag: "ni l'un ni l'autre", langue: "fr", tailleMb: undefined, nt: false, details: "" }
            ]
        }

        function test_cartes(data) {
            LocaleProvider.definir(data.langue)
            const langue = { code: "xyz", label: "XYZ", nom: "Xyzien", seulementNt: data.nt, tailleMb: data.tailleMb }
            const ecran = createTemporaryObject(fabrique, racine, { langues: [langue], progres: {}, enCours: [] })
            const c = carte(ecran, "xyz")
            compare(findChild(c, "nom").text, "Xyzien")
            compare(findChild(c, "details").text, data.details)
            compare(findChild(c, "details").visible, data.details !== "")
            verify(findChild(c, "boutonTelecharger").visible)
            verify(!findChild(c, "progres").visible)
            compare(c.radius, 12)
            compare(c.border.width, 1)
        }

        function test_boutonDevientProgres() {
            const langues = [{ code: "xyz", label: "XYZ", nom: "Xyzien", seulementNt: false, tailleMb: 1 },
                             { code: "abc", label: "Abc", nom: "Abc", seulementNt: false, tailleMb: 1 }]
            const ecran = createTemporaryObject(fabrique, racine, { langues: langues, progres: {}, enCours: [] })
            ecran.enCours = ["xyz"]
            verify(!findChild(carte(ecran, "xyz"), "boutonTelecharger").enabled)
            ecran.progres = { xyz: 0.4 }
            const c = carte(ecran, "xyz")
            verify(!findChild(c, "boutonTelecharger").visible)
            verify(findChild(c, "progres").visible)
            compare(findChild(c, "progres").valeur, 0.4)
            compare(findChild(c, "progres").width, 20)
            verify(findChild(carte(ecran, "abc"), "boutonTelecharger").visible)
            verify(findChild(carte(ecran, "abc"), "boutonTelecharger").enabled)
        }

        // Through the app's state and the content server: a failure shows the French message
        // whatever the interface language; a success takes the language off the list and
        // leaves the Bible being read as it was.
        function test_telechargementsReels() {
            tryCompare(LanguesBibliqueProvider, "chargement", false, 10000)
            tryVerify(() => LanguesBibliqueProvider.languesTelechargeables.length === 2, 10000)
            LocaleProvider.definir("en")
            const ecran = createTemporaryObject(fabrique, racine)
            mouseClick(findChild(carte(ecran, "err"), "boutonTelecharger"))
            const message = findChild(ecran, "message")
            tryVerify(() => message.affiche, 10000)
            compare(findChild(message, "texteMessage").text, "Échec du téléchargement de \"Errien\". Réessaie plus tard.")
            verify(findChild(ecran, "carte_err"))

            const langueLue = BibleProvider.langue
            mouseClick(findChild(carte(ecran, "xyz"), "boutonTelecharger"))
            tryVerify(() => findChild(ecran, "carte_xyz") === null, 10000)
            verify(LanguesBibliqueProvider.languesInstallees.some(l => l.code === "xyz"))
            compare(BibleProvider.langue, langueLue)
        }
    }
}
