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

    Component {
        id: fabriqueModele
        ListModel {}
    }

    TestCase {
        name: "BiblesDisponiblesScreen"
        when: windowShown

        function init() {
            LocaleProvider.definir("fr")
        }

        // The text sets are the whole program's: the next file's app must not read English.
        function cleanupTestCase() {
            LocaleProvider.definir("fr")
        }

        function modele(langues) {
            const liste = createTemporaryObject(fabriqueModele, racine)
            // Declares every role; -1 for an unknown size.
            liste.append({ code: "", label: "", nom: "", seulementNt: false, tailleMb: -1, enCours: false, progres: -1 })
            liste.remove(0)
            for (const langue of langues)
                liste.append(Object.assign({ label: langue.nom, tailleMb: -1, enCours: false, progres: -1 }, langue))
            return liste
        }

        function carte(ecran, code) {
            tryVerify(() => findChild(ecran, "carte_" + code) !== null, 5000, "card " + code)
            return findChild(ecran, "carte_" + code)
        }

        function test_cartes_data() {
            return [
                { tag: "taille et NT", langue: "fr", tailleMb: 12.6, nt: true, details: "13 Mo • Nouveau Testament seul" },
                { tag: "taille entière", langue: "fr", tailleMb: 3, nt: false, details: "3 Mo" },
                { tag: "NT sans taille", langue: "fr", tailleMb: undefined, nt: true, details: "Nouveau Testament seul" },
                { tag: "en anglais", langue: "en", tailleMb: 12.6, nt: true, details: "13 MB • New Testament only" },
                { tag: "ni l'un ni l'autre", langue: "fr", tailleMb: undefined, nt: false, details: "" }
            ]
        }

        function test_cartes(data) {
            LocaleProvider.definir(data.langue)
            const langue = { code: "xyz", nom: "Xyzien", seulementNt: data.nt }
            if (data.tailleMb !== undefined)
                langue.tailleMb = data.tailleMb
            const ecran = createTemporaryObject(fabrique, racine, { langues: modele([langue]), etat: null })
            const c = carte(ecran, "xyz")
            compare(findChild(c, "nom").text, "Xyzien")
            compare(findChild(c, "details").text, data.details)
            compare(findChild(c, "details").visible, data.details !== "")
            verify(findChild(c, "boutonTelecharger").visible)
            verify(!findChild(c, "progres").visible)
            verify(!findChild(c, "boutonAnnuler").visible)
            compare(c.radius, 12)
            compare(c.border.width, 1)
        }

        // A download that runs: the button waits, then gives way to the ring; the cancel
        // button stands beside them all along.
        function test_boutonDevientProgres() {
            const langues = modele([{ code: "xyz", nom: "Xyzien", seulementNt: false, tailleMb: 1 },
                                    { code: "abc", nom: "Abc", seulementNt: false, tailleMb: 1 }])
            const ecran = createTemporaryObject(fabrique, racine, { langues: langues, etat: null })
            langues.setProperty(0, "enCours", true)
            const c = carte(ecran, "xyz")
            verify(!findChild(c, "boutonTelecharger").enabled)
            verify(findChild(c, "boutonAnnuler").visible)
            langues.setProperty(0, "progres", 0.4)
            verify(!findChild(c, "boutonTelecharger").visible)
            verify(findChild(c, "progres").visible)
            compare(findChild(c, "progres").valeur, 0.4)
            compare(findChild(c, "progres").width, 20)
            verify(findChild(c, "boutonAnnuler").visible)
            verify(findChild(carte(ecran, "abc"), "boutonTelecharger").visible)
            verify(findChild(carte(ecran, "abc"), "boutonTelecharger").enabled)
            verify(!findChild(carte(ecran, "abc"), "boutonAnnuler").visible)
        }

        // Through the app's state and the content server: a failure tells the reader why, in
        // the interface language; a success takes the language off the list and leaves the
        // Bible being read as it was; a stalled download is cancelled from its card.
        function test_telechargementsReels() {
            tryCompare(LanguesBibliqueProvider.etat, "statut", EtatChargement.Pret, 10000)
            tryCompare(LanguesBibliqueProvider.telechargeables, "count", 3, 10000)
            compare(LanguesBibliqueProvider.etat.statut, EtatChargement.Pret)
            LocaleProvider.definir("en")
            const ecran = createTemporaryObject(fabrique, racine)
            verify(!findChild(ecran, "etat").visible)
            mouseClick(findChild(carte(ecran, "err"), "boutonTelecharger"))
            const message = findChild(ecran, "message")
            tryVerify(() => message.affiche, 10000)
            compare(findChild(message, "texteMessage").text,
                    "Download of \"Errien\" failed. The server could not answer. Try again later.")
            verify(findChild(ecran, "carte_err"))

            const langueLue = BibleProvider.langue
            mouseClick(findChild(carte(ecran, "xyz"), "boutonTelecharger"))
            tryVerify(() => findChild(ecran, "carte_xyz") === null, 10000)
            compare(LanguesBibliqueProvider.installees.indexOf("xyz"), 5)
            verify(LanguesBibliqueProvider.languesInstallees.some(l => l.code === "xyz"))
            compare(BibleProvider.langue, langueLue)

            message.masquer()
            const lent = carte(ecran, "lent")
            mouseClick(findChild(lent, "boutonTelecharger"))
            tryVerify(() => findChild(lent, "progres").visible, 10000)
            const annuler = findChild(lent, "boutonAnnuler")
            verify(annuler.visible)
            mouseClick(annuler)
            tryVerify(() => findChild(lent, "boutonTelecharger").visible && findChild(lent, "boutonTelecharger").enabled,
                      5000)
            verify(!annuler.visible)
            tryVerify(() => message.affiche, 5000)
            compare(findChild(message, "texteMessage").text, "Download cancelled")
            compare(LanguesBibliqueProvider.telechargementsEnCours.length, 0)
        }
    }
}
