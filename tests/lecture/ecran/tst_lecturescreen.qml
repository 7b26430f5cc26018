import QtQuick
import QtQuick.Controls
import QtTest
import Sefalu

// The reading screen on a real reading state: French, English and Bassa Bibles, and
// Ghomala' with the New Testament only. Fulfulde is installed but has no Bible file here,
// so switching to it fails.
Item {
    id: racine
    width: 420
    height: 700

    Component {
        id: composantEcran
        LectureScreen {
            width: racine.width
            height: racine.height
        }
    }

    Component {
        id: composantPile
        StackView {
            width: racine.width
            height: racine.height
            initialItem: Item {}
        }
    }

    TestCase {
        id: test
        name: "LectureScreen"
        when: windowShown

        SignalSpy {
            id: espionMenu
            signalName: "menuDemande"
        }
        // Waits for the task's one result and gives it.
        function attendre(tache) {
            let resultat = undefined
            tache.then(r => resultat = r)
            tryVerify(() => resultat !== undefined, 5000)
            return resultat
        }

        // The value of a task that must succeed.
        function valeur(tache) {
            const r = attendre(tache)
            verify(r.ok, r.message)
            return r.valeur
        }

        function trouver(parent, nom) {
            const objet = findChild(parent, nom)
            verify(objet !== null, "no " + nom)
            return objet
        }

        function livre(abreviation) {
            return BibleProvider.livres.find(l => l.abreviation === abreviation)
        }

        function ouvrir(abreviation, chapitre) {
            compare(valeur(BibleProvider.chargerChapitre(livre(abreviation), chapitre)), true)
        }

        function nouvelEcran(proprietes) {
            const ecran = createTemporaryObject(composantEcran, racine, proprietes || {})
            verify(ecran !== null)
            // Laid out and drawn once, as before a reader's first click.
            waitForRendering(ecran)
            return ecran
        }

        function verset(ecran, numero) {
            const liste = trouver(ecran, "listeVersets")
            liste.forceLayout()
            return trouver(liste, "verset_" + numero)
        }

        function initTestCase() {
            compare(valeur(BibleProvider.init()), true)
            compare(BibleProvider.livres.length, 66)
            // The installed languages as stored, once read.
            tryVerify(() => LanguesBibliqueProvider.etat.statut !== EtatChargement.Chargement)
            compare(LanguesBibliqueProvider.languesInstallees.map(l => l.code), ["bas", "en", "fr", "fub", "bbj"])
        }

        function init() {
            BibleProvider.viderSelection()
            BibleProvider.fermerLecture()
            if (BibleProvider.langue !== "fr")
                compare(valeur(BibleProvider.changerLangue("fr")), true)
        }

        function test_livre_puis_chapitre_puis_texte() {
            const ecran = nouvelEcran()
            const barre = trouver(ecran, "barreTitre")
            compare(ecran.mode, "livres")
            compare(barre.titre, "Lecture")
            verify(trouver(ecran, "sectionAT").visible)
            verify(trouver(ecran, "sectionNT").visible)
            // Chapter counts, one and many.
            compare(trouver(trouver(ecran, "livre_ab"), "nbChapitres").text, "1 chapitre")
            compare(trouver(trouver(ecran, "livre_ps"), "nbChapitres").text, "150 chapitres")

            // The tab's screen: the leading button asks for the side drawer.
            espionMenu.target = ecran
            espionMenu.clear()
            verify(!barre.boutonRetour)
            mouseClick(trouver(barre, "boutonMenu"))
            compare(espionMenu.count, 1)

            mouseClick(trouver(ecran, "livre_gn"))
            compare(ecran.mode, "chapitres")
            compare(barre.titre, "Genèse")
            verify(barre.boutonRetour)
            const grille = trouver(ecran, "selecteurChapitres")
            compare(grille.count, 50)
            mouseClick(trouver(grille, "chapitre_3"))
            tryCompare(ecran, "mode", "lecture")
            tryVerify(() => BibleProvider.etatChapitre.statut !== EtatChargement.Chargement)
            compare(barre.titre, "Genèse 3")
            compare(trouver(ecran, "listeVersets").count, 3)
            verify(trouver(verset(ecran, 2), "texteVerset").text.endsWith("[fr] Genèse 3:2"))

            // Back: to the chapters of the book picked, then to the books.
            mouseClick(trouver(barre, "boutonMenu"))
            compare(ecran.mode, "chapitres")
            compare(BibleProvider.livreCourant, null)
            mouseClick(trouver(barre, "boutonMenu"))
            compare(ecran.mode, "livres")
            compare(espionMenu.count, 1)
        }

        function test_ecran_empile_sur_un_testament() {
            const pile = createTemporaryObject(composantPile, racine)
            const ecran = pile.push(composantEcran, { testamentInitial: "NT" }, StackView.Immediate)
            tryCompare(ecran.StackView, "status", StackView.Active)
            verify(ecran.empile)
            verify(!trouver(ecran, "sectionAT").visible)
            verify(trouver(ecran, "sectionNT").visible)
            const barre = trouver(ecran, "barreTitre")
            verify(barre.boutonRetour)
            mouseClick(trouver(barre, "boutonMenu"))
            tryCompare(pile, "depth", 1)
        }

        // A chapter opened elsewhere: the tab's back arrow goes to that book's chapters,
        // a screen pushed to show it goes away.
        function test_retour_sans_livre_choisi() {
            ouvrir("jo", 3)
            const onglet = nouvelEcran()
            mouseClick(trouver(trouver(onglet, "barreTitre"), "boutonMenu"))
            compare(onglet.mode, "chapitres")
            compare(trouver(onglet, "barreTitre").titre, "Jean")
            compare(BibleProvider.livreCourant, null)
            onglet.destroy()

            ouvrir("jo", 3)
            const pile = createTemporaryObject(composantPile, racine)
            const ecran = pile.push(composantEcran, {}, StackView.Immediate)
            tryCompare(ecran.StackView, "status", StackView.Active)
            compare(ecran.mode, "lecture")
            mouseClick(trouver(trouver(ecran, "barreTitre"), "boutonMenu"))
            tryCompare(pile, "depth", 1)
        }

        // A verse's text as the selection gives it.
        function texte(numero) {
            return "[fr] Jean 3:" + numero
        }

        function test_selection_copie_et_partage() {
            ouvrir("jo", 3)
            const ecran = nouvelEcran()
            const barreSelection = trouver(ecran, "barreSelection")
            verify(!barreSelection.visible)
            mouseClick(verset(ecran, 16))
            mouseClick(verset(ecran, 1))
            verify(barreSelection.visible)
            verify(!trouver(ecran, "barreTitre").visible)
            compare(trouver(barreSelection, "nombreSelection").text, "2")
            verify(verset(ecran, 16).border.width > 0)

            mouseClick(trouver(barreSelection, "boutonCopier"))
            compare(Clipboard.text(), texte(1) + " " + texte(16) + "\n\n— Jean 3:1,16")
            verify(!BibleProvider.selectionActive)
            verify(!barreSelection.visible)
            const message = trouver(ecran, "message")
            tryCompare(message, "affiche", true)
            // Two verses, said in the plural.
            compare(message.texte, "2 versets copiés")
            compare(message.duree, 2000)

            mouseClick(verset(ecran, 2))
            mouseClick(trouver(barreSelection, "boutonPartager"))
            verify(ShareService.active)
            compare(ShareService.text, texte(2) + "\n\n— Jean 3:2")
            // The selection stays until the share sheet is done.
            verify(BibleProvider.selectionActive)
            ShareService.close()
            tryVerify(() => !BibleProvider.selectionActive)
        }

        function test_surlignage() {
            ouvrir("jo", 3)
            const ecran = nouvelEcran()
            const feuille = trouver(ecran, "choixSurlignage")
            const cible = verset(ecran, 2)
            mousePress(cible)
            tryCompare(feuille, "opened", true)
            mouseRelease(cible)
            compare(feuille.titre, "Surligner le verset 2")
            verify(!BibleProvider.selectionActive)
            mouseClick(trouver(feuille.contentItem, "pastille_vert"))
            tryVerify(() => BibleProvider.surlignages["2"] === "vert")
            tryCompare(feuille, "visible", false)
            verify(Qt.colorEqual(verset(ecran, 2).color, "#aed581"))

            ecran.ouvrirChoixSurlignage(2)
            tryCompare(feuille, "opened", true)
            verify(trouver(trouver(feuille.contentItem, "pastille_vert"), "coche").visible)
            verify(!trouver(trouver(feuille.contentItem, "pastille_jaune"), "coche").visible)
            mouseClick(trouver(feuille.contentItem, "pastilleRetirer"))
            tryVerify(() => BibleProvider.surlignages["2"] === undefined)
            tryCompare(feuille, "visible", false)
            compare(verset(ecran, 2).color, Qt.color("transparent"))
        }

        function test_chapitres_voisins_data() {
            return [
                { tag: "premier chapitre de la Bible", livre: "gn", chapitre: 1, precedent: false, suivant: true },
                { tag: "dernier chapitre de la Bible", livre: "ap", chapitre: 22, precedent: true, suivant: false },
                { tag: "fin d'un livre", livre: "jo", chapitre: 21, precedent: true, suivant: true },
            ]
        }

        function test_chapitres_voisins(donnees) {
            ouvrir(donnees.livre, donnees.chapitre)
            const ecran = nouvelEcran()
            const liste = trouver(ecran, "listeVersets")
            liste.forceLayout()
            compare(liste.headerItem.visible, donnees.precedent)
            compare(liste.footerItem.visible, donnees.suivant)
            if (!donnees.suivant)
                return
            mouseClick(trouver(liste.footerItem, "boutonChapitreSuivant"))
            tryVerify(() => BibleProvider.etatChapitre.statut !== EtatChargement.Chargement)
            verify(BibleProvider.livreCourant.abreviation !== donnees.livre || BibleProvider.chapitreCourant === donnees.chapitre + 1)
            verify(liste.headerItem.visible)
        }

        // Opened at a verse below the fold: the text starts there and the verse is marked.
        function test_ouvert_au_verset() {
            const ecran = nouvelEcran()
            ecran.height = 160
            compare(valeur(BibleProvider.chargerChapitreAuVerset(livre("jo"), 3, 16)), true)
            const liste = trouver(ecran, "listeVersets")
            const aLEcran = () => {
                const l = findChild(liste, "verset_16")
                if (!l)
                    return false
                const haut = l.mapToItem(liste, 0, 0).y
                return haut >= 0 && haut + l.height <= liste.height
            }
            tryVerify(aLEcran, 5000, "verse 16 on screen")
            verify(!liste.atYBeginning)
            const ligne = verset(ecran, 16)
            tryVerify(() => trouver(ligne, "marque").opacity > 0)
            tryCompare(trouver(ligne, "marque"), "opacity", 0, 5000)
            // The next chapter starts at its top again.
            compare(valeur(BibleProvider.chargerChapitreSuivant()), true)
            tryCompare(liste, "atYBeginning", true)
        }

        function test_clavier() {
            ouvrir("jo", 3)
            // The hidden tab's screen and the one pushed over it: only the pushed one answers.
            const onglet = nouvelEcran({ visible: false })
            const pile = createTemporaryObject(composantPile, racine)
            const ecran = pile.push(composantEcran, {}, StackView.Immediate)
            tryCompare(ecran.StackView, "status", StackView.Active)
            verify(!onglet.actif)
            verify(ecran.actif)
            ecran.height = 160
            const liste = trouver(ecran, "listeVersets")
            liste.forceLayout()
            liste.positionViewAtEnd()
            verify(!liste.atYBeginning)

            keyClick(Qt.Key_Right)
            tryCompare(BibleProvider, "chapitreCourant", 4)
            tryVerify(() => BibleProvider.etatChapitre.statut !== EtatChargement.Chargement)
            tryCompare(liste, "atYBeginning", true)
            keyClick(Qt.Key_Left)
            tryCompare(BibleProvider, "chapitreCourant", 3)
            tryVerify(() => BibleProvider.etatChapitre.statut !== EtatChargement.Chargement)
            tryCompare(liste, "atYBeginning", true)

            // Space and Page Down scroll the text a page at a time, as in a document; Shift+Space
            // and Page Up come back. The chapter stays.
            const haut = liste.contentY
            keyClick(Qt.Key_Space)
            verify(liste.contentY > haut)
            const apresEspace = liste.contentY
            keyClick(Qt.Key_PageDown)
            verify(liste.contentY > apresEspace)
            // Rows laid out again on the way may move the text by a fraction of a pixel.
            keyClick(Qt.Key_Space, Qt.ShiftModifier)
            fuzzyCompare(liste.contentY, apresEspace, 1)
            keyClick(Qt.Key_PageUp)
            fuzzyCompare(liste.contentY, haut, 1)
            compare(BibleProvider.chapitreCourant, 3)

            // Escape closes the sheet first, then clears the selection.
            BibleProvider.toggleSelectionVerset(1)
            ecran.ouvrirChoixSurlignage(1)
            const feuille = trouver(ecran, "choixSurlignage")
            tryCompare(feuille, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(feuille, "visible", false)
            verify(BibleProvider.selectionActive)
            keyClick(Qt.Key_Escape)
            verify(!BibleProvider.selectionActive)
        }

        function test_langue_et_nouveau_testament_seul() {
            ouvrir("jo", 3)
            const ecran = nouvelEcran()
            const bouton = trouver(ecran, "boutonLangue")
            compare(bouton.text, "FR")

            // The next installed language; Fulfulde's Bible is missing, and the screen says so.
            mouseClick(bouton)
            const message = trouver(ecran, "message")
            tryCompare(message, "affiche", true)
            // The reader's words, not the storage layer's.
            compare(message.texte, "Impossible de changer de langue : Cette Bible n'est pas installée sur cet ordinateur.")
            compare(BibleProvider.langue, "fr")
            compare(bouton.text, "FR")

            // From the last installed language back to the first; the chapter follows.
            compare(valeur(BibleProvider.changerLangue("bbj")), true)
            compare(bouton.text, "Ghomala'")
            mouseClick(bouton)
            tryCompare(bouton, "text", "Bassa")
            compare(BibleProvider.langue, "bas")
            tryCompare(BibleProvider.livreCourant, "nom", "Jean")
            mouseClick(bouton)
            tryCompare(bouton, "text", "EN")
            tryCompare(BibleProvider.livreCourant, "nom", "John")
            compare(BibleProvider.chapitreCourant, 3)

            // A New-Testament-only Bible names itself in place of the Old Testament's books.
            compare(valeur(BibleProvider.changerLangue("bbj")), true)
            BibleProvider.fermerLecture()
            compare(ecran.mode, "livres")
            const ancien = trouver(ecran, "sectionAT")
            verify(ancien.visible)
            verify(trouver(ancien, "testamentIndisponible").visible)
            compare(trouver(ancien, "messageIndisponible").text,
                    "L'Ancien Testament n'est pas encore disponible en Ghomala'")
            verify(!trouver(trouver(ecran, "sectionNT"), "testamentIndisponible").visible)
            verify(trouver(ecran, "livre_jo").visible)
        }

        function test_reglages_affichage() {
            ouvrir("jo", 3)
            const ecran = nouvelEcran()
            mouseClick(trouver(ecran, "boutonAffichage"))
            const feuille = trouver(ecran, "reglagesAffichage")
            tryCompare(feuille, "opened", true)
            const curseur = trouver(feuille.contentItem, "curseurTaille")
            const apercu = trouver(feuille.contentItem, "apercu")
            compare(apercu.text, "Aperçu du verset — texte de lecture")
            compare(apercu.lineHeight, 1.5)

            mouseClick(curseur, curseur.width - 2, curseur.height / 2)
            compare(LecturePrefsProvider.taillePolice, 26)
            compare(apercu.font.pixelSize, 26)
            compare(trouver(verset(ecran, 1), "texteVerset").font.pixelSize, 26)
            mouseClick(curseur, 2, curseur.height / 2)
            compare(LecturePrefsProvider.taillePolice, 13)
            compare(trouver(feuille.contentItem, "valeurTaille").text, "13")

            const serif = trouver(feuille.contentItem, "puce_serif")
            compare(trouver(serif, "libellePuce").font.family, "serif")
            mouseClick(serif)
            compare(LecturePrefsProvider.famillePolice, "serif")
            compare(trouver(verset(ecran, 1), "texteVerset").font.family, "serif")
            mouseClick(trouver(feuille.contentItem, "puce_systeme"))
            compare(LecturePrefsProvider.famillePolice, "systeme")
            LecturePrefsProvider.setTaillePolice(17)
            feuille.close()
            tryCompare(feuille, "visible", false)
        }
    }
}
