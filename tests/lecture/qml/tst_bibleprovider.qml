import QtQuick
import QtTest
import Sefalu

// What the reading, home and favorites screens bind to and call.
TestCase {
    id: test
    name: "BibleProviderQml"
    width: 400
    height: 600

    ListView {
        id: liste
        anchors.fill: parent
        model: BibleProvider.versets
        delegate: Text {
            required property int verset
            required property string texte
            required property string surlignage
            required property var couleur
            required property bool selectionne
            text: verset + " " + texte
        }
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

    function test_1_lecture() {
        compare(valeur(BibleProvider.init()), true)
        compare(BibleProvider.langue, "fr")
        compare(BibleProvider.livres.length, 66)
        const jean = BibleProvider.livres[42]
        compare(jean.nom, "Jean")
        compare(jean.abreviation, "jo")
        compare(jean.testament, "NT")
        compare(jean.nbChapitres, 21)
        compare(BibleProvider.livreCourant, null)
        verify(BibleProvider.versetDuJour !== null)
        verify(BibleProvider.versetDuJour.reference.length > 0)

        compare(valeur(BibleProvider.chargerChapitre(jean, 3)), true)
        compare(BibleProvider.livreCourant.nom, "Jean")
        compare(BibleProvider.chapitreCourant, 3)
        compare(liste.count, 4)
        liste.forceLayout()
        const dernier = liste.itemAtIndex(3)
        compare(dernier.verset, 16)
        compare(dernier.texte, "[fr] Jean 3:16")
        compare(dernier.couleur, undefined)
        verify(BibleProvider.aChapitrePrecedent)
        verify(BibleProvider.aChapitreSuivant)

        // A book found again by its id, as a search result gives it.
        compare(BibleProvider.livreParId(1).nom, "Genèse")
        compare(valeur(BibleProvider.chargerChapitre({ id: 1 }, 1)), true)
        verify(!BibleProvider.aChapitrePrecedent)
        compare(valeur(BibleProvider.chargerChapitrePrecedent()), false)
        compare(valeur(BibleProvider.chargerChapitre(jean, 3)), true)
    }

    function test_2_selection_et_surlignage() {
        BibleProvider.toggleSelectionVerset(16)
        BibleProvider.toggleSelectionVerset(2)
        compare(BibleProvider.selection, [2, 16])
        verify(BibleProvider.selectionActive)
        verify(liste.itemAtIndex(3).selectionne)
        compare(BibleProvider.texteSelectionPourPartage(), "[fr] Jean 3:2 [fr] Jean 3:16\n\n— Jean 3:2,16")
        BibleProvider.viderSelection()
        verify(!BibleProvider.selectionActive)

        compare(valeur(BibleProvider.surlignerVerset(16, "rose")), true)
        compare(BibleProvider.surlignages["16"], "rose")
        compare(liste.itemAtIndex(3).surlignage, "rose")
        verify(Qt.colorEqual(liste.itemAtIndex(3).couleur, "#f48fb1"))
        compare(valeur(BibleProvider.retirerSurlignage(16)), true)
        compare(BibleProvider.surlignages["16"], undefined)
    }

    function test_3_navigation_et_langue() {
        compare(valeur(BibleProvider.chargerChapitreSuivant()), true)
        compare(BibleProvider.chapitreCourant, 4)
        compare(valeur(BibleProvider.changerLangue("en")), true)
        compare(BibleProvider.langue, "en")
        compare(BibleProvider.livreCourant.nom, "John")
        compare(BibleProvider.chapitreCourant, 4)

        let message = ""
        const ecoute = function (m) { message = m }
        BibleProvider.echec.connect(ecoute)
        const r = attendre(BibleProvider.changerLangue("zz"))
        BibleProvider.echec.disconnect(ecoute)
        verify(!r.ok)
        verify(message.length > 0)
        compare(r.message, message)
        compare(BibleProvider.langue, "en")

        BibleProvider.fermerLecture()
        compare(BibleProvider.livreCourant, null)
        compare(liste.count, 0)
    }

    function test_4_verset_du_jour() {
        const avant = BibleProvider.versetDuJourFavori
        compare(valeur(BibleProvider.basculerFavoriVersetDuJour()), true)
        compare(BibleProvider.versetDuJourFavori, !avant)
        compare(valeur(BibleProvider.rafraichirVersetDuJourSiNouveauJour()), true)
        compare(valeur(BibleProvider.chargerVersetDuJour()), true)
        compare(BibleProvider.versetDuJourFavori, !avant)
    }

    function test_5_palette_et_police() {
        compare(CouleursSurlignage.cles, ["jaune", "vert", "bleu", "rose"])
        verify(Qt.colorEqual(CouleursSurlignage.couleurPour("jaune"), "#fff176"))
        compare(CouleursSurlignage.couleurPour("orange"), undefined)
        compare(CouleursSurlignage.couleurPour(undefined), undefined)

        compare(LecturePrefsProvider.famillesPolice.length, 3)
        compare(LecturePrefsProvider.famillesPolice[1].cle, "serif")
        LecturePrefsProvider.setTaillePolice(40)
        compare(LecturePrefsProvider.taillePolice, LecturePrefsProvider.taillePoliceMax)
        LecturePrefsProvider.setFamillePolice("serif")
        compare(LecturePrefsProvider.famillePolice, "serif")
        compare(LecturePrefsProvider.nomPolice, "serif")
    }
}
