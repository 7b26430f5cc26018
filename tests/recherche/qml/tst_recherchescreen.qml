import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The search screen as the reader uses it: typing, the count line and the cards, the pager,
// the filters, clearing, and a result that opens the reading screen.
Item {
    id: racine
    width: 420
    height: 780

    Component {
        id: fabrique
        ApplicationWindow {
            readonly property alias navigateur: navigateur
            readonly property alias ecran: ecran
            width: 420
            height: 780
            visible: true
            StackView {
                id: navigateur
                anchors.fill: parent
                initialItem: RechercheScreen {
                    id: ecran
                }
            }
        }
    }

    Component {
        id: fabriqueTexte
        TexteSurligne {
            width: 200
            font.pixelSize: 14
        }
    }

    TestCase {
        id: test
        name: "RechercheScreen"
        when: windowShown

        property var fenetre: null

        function initTestCase() {
            LocaleProvider.definir("fr")
            let fini = false
            BibleProvider.init().then(() => fini = true)
            tryVerify(() => fini, 5000)
            compare(BibleProvider.livres.length, 4)
        }

        function init() {
            fenetre = createTemporaryObject(fabrique, racine)
            verify(fenetre)
            tryVerify(() => fenetre.ecran.width > 0)
        }

        function enfant(nom) {
            const trouve = findChild(fenetre.ecran, nom)
            verify(trouve, nom)
            return trouve
        }

        function taper(texte) {
            // Key events go to the test's own window: insert as the keyboard would, one letter at a time.
            const champ = enfant("champ")
            for (const lettre of texte)
                champ.insert(champ.length, lettre)
        }

        // Waits for the search of the field's text to land.
        function attendreResultats(terme) {
            const etat = fenetre.ecran.etat
            tryVerify(() => etat.dernierTerme === terme && etat.etat.statut !== EtatChargement.Chargement, 5000)
        }

        function test_depart() {
            compare(enfant("message").text, "Tape un mot pour commencer la recherche.")
            verify(enfant("message").visible)
            verify(!enfant("compte").visible)
            verify(enfant("loupe").visible)
            verify(!enfant("indicateurRecherche").visible)
            verify(!enfant("effacer").visible)
            verify(!enfant("pagination").visible)
            compare(enfant("champ").placeholderText, "Rechercher un mot...")
        }

        function test_saisieEtPages() {
            taper("lumi")
            verify(enfant("effacer").visible)
            // One search, after the last key: "lumi" is in the 41 verses with "lumière" and in one with "LUMIÈRE".
            attendreResultats("lumi")
            const compte = enfant("compte")
            verify(compte.visible)
            compare(compte.text, "42 résultats")
            verify(enfant("loupe").visible)
            verify(!enfant("message").visible)

            const carte = enfant("resultat_0")
            compare(findChild(carte, "titre").text, "Genèse 1:1")
            const texte = findChild(carte, "texte")
            compare(texte.texteAffiche, "Verset 1 : que la lumière soit (1:1).")
            compare(texte.morceaux.filter(m => m.surligne).map(m => m.texte), ["lumi"])
            compare(texte.maximumLineCount, 3)

            verify(enfant("pagination").visible)
            compare(enfant("page").text, "Page 1 / 3")
            verify(!enfant("pagePrecedente").enabled)
            verify(enfant("pageSuivante").enabled)
            mouseClick(enfant("pageSuivante"))
            tryCompare(enfant("page"), "text", "Page 2 / 3", 5000)
            verify(enfant("pagePrecedente").enabled)
            verify(enfant("pageSuivante").enabled)
            mouseClick(enfant("pageSuivante"))
            tryCompare(enfant("page"), "text", "Page 3 / 3", 5000)
            verify(!enfant("pageSuivante").enabled)
            mouseClick(enfant("pagePrecedente"))
            tryCompare(enfant("page"), "text", "Page 2 / 3", 5000)
        }

        function test_filtres() {
            const etat = fenetre.ecran.etat
            const livres = enfant("filtreLivre")
            const testaments = enfant("filtreTestament")
            compare(livres.count, 5)
            compare(testaments.currentText, "Tous")
            taper("lumi")
            attendreResultats("lumi")

            // Genèse: 10 verses with "lumière" and the one with "LUMIÈRE"; a single page.
            livres.activated(1)
            compare(livres.currentText, "Genèse")
            tryVerify(() => etat.total === 11 && etat.etat.statut !== EtatChargement.Chargement, 5000)
            verify(!enfant("pagination").visible)
            compare(enfant("compte").text, "11 résultats")

            // Another testament brings the book back to all and searches page 1 again.
            testaments.activated(2)
            compare(testaments.currentText, "Nouveau Testament")
            compare(livres.currentIndex, 0)
            compare(livres.currentText, "Tous")
            compare(livres.count, 3)
            tryVerify(() => etat.total === 20 && etat.etat.statut !== EtatChargement.Chargement, 5000)
            compare(etat.pageCourante, 1)
            verify(!enfant("pagination").visible)
            compare(findChild(enfant("resultat_0"), "titre").text, "Jean 1:1")

            testaments.activated(1)
            tryVerify(() => etat.total === 22 && etat.etat.statut !== EtatChargement.Chargement, 5000)
            verify(enfant("pagination").visible)
            compare(enfant("page").text, "Page 1 / 2")
        }

        function test_aucunResultatPuisEffacer() {
            taper("xyz")
            attendreResultats("xyz")
            compare(enfant("message").text, "Aucun résultat pour \"xyz\".")
            compare(enfant("compte").text, "0 résultat")
            mouseClick(enfant("effacer"))
            compare(enfant("champ").text, "")
            verify(!enfant("effacer").visible)
            tryCompare(enfant("message"), "text", "Tape un mot pour commencer la recherche.", 5000)
            verify(!enfant("compte").visible)
        }

        // Off at first; the reader's choice is kept for the next search screen.
        function test_ignorerLesAccents() {
            const bascule = enfant("ignorerAccents")
            compare(bascule.text, "Ignorer les accents")
            verify(!bascule.checked)
            mouseClick(bascule)
            verify(fenetre.ecran.etat.ignorerAccents)
            const autre = createTemporaryObject(fabrique, racine)
            tryVerify(() => autre.ecran.width > 0)
            verify(findChild(autre.ecran, "ignorerAccents").checked)
            verify(autre.ecran.etat.ignorerAccents)
            mouseClick(bascule)
            verify(!fenetre.ecran.etat.ignorerAccents)
        }

        function test_ouvrirResultat() {
            taper("lumi")
            attendreResultats("lumi")
            const carte = enfant("resultat_0")
            compare(fenetre.navigateur.depth, 1)
            mouseClick(carte)
            compare(fenetre.navigateur.depth, 2)
            tryVerify(() => BibleProvider.livreCourant !== null
                      && BibleProvider.etatChapitre.statut === EtatChargement.Pret, 5000)
            compare(BibleProvider.livreCourant.nom, "Genèse")
            compare(BibleProvider.chapitreCourant, 1)
        }

        // A long verse: at most three lines with the emphasis, cut with an ellipsis; all of it without a limit.
        function test_texteLong_data() {
            return [
                { tag: "limité", limite: 3, tronque: true },
                { tag: "sans limite", limite: 0, tronque: false }
            ]
        }

        function test_texteLong(data) {
            const phrase = "Au commencement était la Parole, et la Parole était avec Dieu, et la Parole était Dieu. "
            const morceaux = [{ texte: phrase, surligne: false }, { texte: "Dieu", surligne: true }, { texte: " " + phrase, surligne: false }]
            const texte = createTemporaryObject(fabriqueTexte, racine, { morceaux: morceaux, maximumLineCount: data.limite })
            compare(texte.tronque, data.tronque)
            if (data.tronque) {
                compare(texte.lineCount, 3)
                verify(texte.texteAffiche.endsWith("…"))
                verify(phrase.startsWith(texte.texteAffiche.slice(0, -1)))
            } else {
                verify(texte.lineCount > 3)
                compare(texte.texteAffiche, phrase + "Dieu " + phrase)
            }
            verify(texte.implicitHeight > 0)
        }
    }
}
