import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The offline audio screen on the app's real state: the book card's three looks from plain
// data, then the screen with its language chips, search and filters, the empty state, and
// a book downloaded from the test's content server, then deleted through the dialog.
Item {
    id: racine
    width: 480
    height: 860

    Component {
        id: fabrique
        ApplicationWindow {
            readonly property alias navigateur: navigateur
            readonly property alias ecran: ecran
            width: 480
            height: 860
            visible: true
            StackView {
                id: navigateur
                anchors.fill: parent
                initialItem: TelechargementsScreen {
                    id: ecran
                }
            }
        }
    }

    Component {
        id: fabriqueCarte
        CarteLivreAudio {
            width: 400
            nom: "Jean"
            nbChapitres: 21
            telecharges: 0
            enCours: false
            chapitreCourant: 0
            progressionChapitre: 0
            chapitresAudio: -1
            tailleAudio: 0
            resteAudio: -1
        }
    }

    TestCase {
        id: test
        name: "TelechargementsScreen"
        when: windowShown

        function init() {
            LocaleProvider.definir("fr")
        }

        function cleanupTestCase() {
            LocaleProvider.definir("fr")
        }

        function ouvrir() {
            const fenetre = createTemporaryObject(fabrique, racine)
            const ecran = fenetre.ecran
            tryCompare(ecran.etat.etat, "statut", EtatChargement.Pret, 5000)
            return ecran
        }

        function carte(ecran, abreviation) {
            tryVerify(() => findChild(ecran, "livre_" + abreviation) !== null, 5000, "card " + abreviation)
            return findChild(ecran, "livre_" + abreviation)
        }

        function test_carte_data() {
            return [
                { tag: "rien", langue: "fr", telecharges: 0, enCours: false, chapitre: 0, fraction: 0,
                  statut: "0/21 chapitres téléchargés", bouton: "boutonTelecharger" },
                { tag: "en partie", langue: "fr", telecharges: 20, enCours: false, chapitre: 0, fraction: 0,
                  statut: "20/21 chapitres téléchargés", bouton: "boutonTelecharger" },
                { tag: "complet", langue: "fr", telecharges: 21, enCours: false, chapitre: 0, fraction: 0,
                  statut: "Livre téléchargé", bouton: "boutonSupprimer" },
                { tag: "en cours", langue: "fr", telecharges: 2, enCours: true, chapitre: 3, fraction: 0.5,
                  statut: "Téléchargement... chapitre 3/21", bouton: "boutonAnnuler", progression: 2.5 / 21 },
                { tag: "en cours, pas commencé", langue: "fr", telecharges: 0, enCours: true, chapitre: 0,
                  fraction: 0, statut: "Téléchargement... chapitre 0/21", bouton: "boutonAnnuler", progression: 0 },
                { tag: "anglais", langue: "en", telecharges: 5, enCours: false, chapitre: 0, fraction: 0,
                  statut: "5/21 chapters downloaded", bouton: "boutonTelecharger" },
                { tag: "anglais, complet", langue: "en", telecharges: 21, enCours: false, chapitre: 0, fraction: 0,
                  statut: "Book downloaded", bouton: "boutonSupprimer" },
                { tag: "anglais, en cours", langue: "en", telecharges: 0, enCours: true, chapitre: 21, fraction: 1,
                  statut: "Downloading... chapter 21/21", bouton: "boutonAnnuler", progression: 1 },
                // With the server's audio index: what has audio, and how much it weighs.
                { tag: "sans audio", langue: "fr", telecharges: 0, enCours: false, chapitre: 0, fraction: 0,
                  audio: 0, taille: 0, statut: "Pas d'audio pour ce livre", bouton: "" },
                { tag: "anglais, sans audio", langue: "en", telecharges: 0, enCours: false, chapitre: 0, fraction: 0,
                  audio: 0, taille: 0, statut: "No audio for this book", bouton: "" },
                { tag: "audio du livre", langue: "fr", telecharges: 0, enCours: false, chapitre: 0, fraction: 0,
                  audio: 21, taille: 18 * 1048576, statut: "0/21 chapitres téléchargés", bouton: "boutonTelecharger",
                  disponible: "21 chapitres · 18 Mo" },
                { tag: "anglais, audio du livre", langue: "en", telecharges: 0, enCours: false, chapitre: 0,
                  fraction: 0, audio: 21, taille: 18 * 1048576, statut: "0/21 chapters downloaded",
                  bouton: "boutonTelecharger", disponible: "21 chapters · 18 MB" },
                { tag: "audio de quatre chapitres, tous là", langue: "fr", telecharges: 4, enCours: false, chapitre: 0,
                  fraction: 0, audio: 4, taille: 300000, statut: "Livre téléchargé", bouton: "boutonSupprimer",
                  disponible: "4 chapitres · 0,3 Mo" },
                { tag: "un chapitre d'audio", langue: "en", telecharges: 0, enCours: false, chapitre: 0, fraction: 0,
                  audio: 1, taille: 2500000, statut: "0/21 chapters downloaded", bouton: "boutonTelecharger",
                  disponible: "1 chapter · 2.4 MB" },
                // What is still to fetch, before and while downloading.
                { tag: "à télécharger", langue: "fr", telecharges: 8, enCours: false, chapitre: 0, fraction: 0,
                  audio: 21, taille: 18 * 1048576, reste: 13 * 1048576, statut: "8/21 chapitres téléchargés",
                  bouton: "boutonTelecharger", disponible: "21 chapitres · 18 Mo", resteTexte: "13 Mo à télécharger" },
                { tag: "anglais, à télécharger", langue: "en", telecharges: 20, enCours: false, chapitre: 0,
                  fraction: 0, audio: 21, taille: 18 * 1048576, reste: 420000, statut: "20/21 chapters downloaded",
                  bouton: "boutonTelecharger", disponible: "21 chapters · 18 MB", resteTexte: "0.4 MB to download" },
                { tag: "en cours, reste", langue: "fr", telecharges: 2, enCours: true, chapitre: 3, fraction: 0.5,
                  audio: 21, taille: 18 * 1048576, reste: 5.2 * 1048576, statut: "Téléchargement... chapitre 3/21",
                  bouton: "boutonAnnuler", progression: 2.5 / 21, disponible: "21 chapitres · 18 Mo",
                  resteTexte: "Reste 5,2 Mo" },
                { tag: "anglais, en cours, reste", langue: "en", telecharges: 0, enCours: true, chapitre: 21,
                  fraction: 0.5, audio: 21, taille: 18 * 1048576, reste: 15 * 1048576,
                  statut: "Downloading... chapter 21/21", bouton: "boutonAnnuler", progression: 20.5 / 21,
                  disponible: "21 chapters · 18 MB", resteTexte: "15 MB left" },
                { tag: "complet, rien à télécharger", langue: "fr", telecharges: 21, enCours: false, chapitre: 0,
                  fraction: 0, audio: 21, taille: 18 * 1048576, reste: 0, statut: "Livre téléchargé",
                  bouton: "boutonSupprimer", disponible: "21 chapitres · 18 Mo" }
            ]
        }

        // One status line and one action button for each state of a book.
        function test_carte(data) {
            LocaleProvider.definir(data.langue)
            const c = createTemporaryObject(fabriqueCarte, racine, {
                telecharges: data.telecharges, enCours: data.enCours, chapitreCourant: data.chapitre,
                progressionChapitre: data.fraction, chapitresAudio: data.audio ?? -1, tailleAudio: data.taille ?? 0,
                resteAudio: data.reste ?? -1
            })
            compare(findChild(c, "nom").text, "Jean")
            compare(findChild(c, "statut").text, data.statut)
            for (const bouton of ["boutonTelecharger", "boutonAnnuler", "boutonSupprimer"])
                compare(findChild(c, bouton).visible, bouton === data.bouton, bouton)
            compare(findChild(c, "progression").visible, data.enCours)
            compare(findChild(c, "audioDisponible").visible, data.disponible !== undefined)
            if (data.disponible !== undefined)
                compare(findChild(c, "audioDisponible").text, data.disponible)
            compare(findChild(c, "resteAudio").visible, data.resteTexte !== undefined)
            if (data.resteTexte !== undefined)
                compare(findChild(c, "resteAudio").text, data.resteTexte)
            if (data.enCours)
                fuzzyCompare(findChild(c, "progression").value, data.progression, 1e-9)
        }

        function test_pluriel() {
            const c = createTemporaryObject(fabriqueCarte, racine, { nbChapitres: 1 })
            compare(findChild(c, "statut").text, "0/1 chapitre téléchargé")
            LocaleProvider.definir("en")
            compare(findChild(c, "statut").text, "0/1 chapter downloaded")
        }

        // The screen opens on the first installed language, its chip ticked; a chip chooses
        // another language.
        function test_langues() {
            const ecran = ouvrir()
            const premiere = LanguesBibliqueProvider.languesInstallees[0]
            compare(ecran.etat.codeLangue, premiere.code)
            const puce = findChild(ecran, "puce_" + premiere.code)
            verify(findChild(puce, "coche").visible)
            verify(!findChild(findChild(ecran, "puce_fr"), "coche").visible)
            mouseClick(findChild(ecran, "puce_fr"))
            compare(ecran.etat.codeLangue, "fr")
            verify(findChild(findChild(ecran, "puce_fr"), "coche").visible)
            tryCompare(ecran.etat.etat, "statut", EtatChargement.Pret, 5000)
            compare(findChild(ecran, "compte").text, "4 livres correspondants")
        }

        // Typing filters as the reader types; a search that keeps nothing shows the empty
        // state, whose button clears the filters.
        function test_rechercheEtFiltres() {
            const ecran = ouvrir()
            const compte = findChild(ecran, "compte")
            const reinitialiser = findChild(ecran, "reinitialiserFiltres")
            compare(compte.text, "4 livres correspondants")
            verify(!reinitialiser.visible)
            const champ = findChild(ecran, "champRecherche")
            champ.forceActiveFocus()
            tryVerify(() => champ.activeFocus && champ.Window.window && champ.Window.window.active)
            keyClick(Qt.Key_P)
            keyClick(Qt.Key_S)
            keyClick(Qt.Key_A)
            compare(ecran.etat.recherche, "psa")
            compare(compte.text, "1 livre correspondant")
            verify(reinitialiser.visible)
            verify(findChild(ecran, "livre_ps"))
            verify(findChild(ecran, "effacerRecherche").visible)

            mouseClick(findChild(ecran, "effacerRecherche"))
            compare(champ.text, "")
            compare(compte.text, "4 livres correspondants")

            ecran.etat.choisirTestament("NT")
            compare(findChild(ecran, "filtreTestament").currentText, "Nouveau Testament")
            compare(compte.text, "2 livres correspondants")
            ecran.etat.choisirLivre("jo")
            compare(findChild(ecran, "filtreLivre").displayText, "Jean")
            champ.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_P)
            keyClick(Qt.Key_O)
            compare(compte.text, "0 livre correspondant")
            // The chosen book keeps its name though the search leaves it out of the selector.
            compare(findChild(ecran, "filtreLivre").displayText, "Jean")
            const vide = findChild(ecran, "aucunLivre")
            verify(vide.visible)
            verify(!findChild(ecran, "listeLivres").visible)
            mouseClick(findChild(vide, "boutonReinitialiser"))
            compare(compte.text, "4 livres correspondants")
            verify(!vide.visible)
            verify(!reinitialiser.visible)
            compare(champ.text, "")
            compare(findChild(ecran, "filtreTestament").currentText, "Tous")
            compare(findChild(ecran, "filtreLivre").displayText, "Tous")
        }

        // A book downloaded from the content server, then deleted once the dialog confirms;
        // dismissing the dialog deletes nothing.
        function test_telechargerPuisSupprimer() {
            const ecran = ouvrir()
            mouseClick(findChild(ecran, "puce_fr"))
            tryCompare(ecran.etat.etat, "statut", EtatChargement.Pret, 5000)
            const jo = carte(ecran, "jo")
            const statut = findChild(jo, "statut")
            compare(statut.text, "0/2 chapitres téléchargés")
            mouseClick(findChild(jo, "boutonTelecharger"))
            tryCompare(statut, "text", "Livre téléchargé", 10000)
            verify(findChild(jo, "boutonSupprimer").visible)
            verify(!findChild(jo, "progression").visible)

            const dialogue = findChild(ecran, "dialogueSuppressionAudio")
            mouseClick(findChild(jo, "boutonSupprimer"))
            tryCompare(dialogue, "opened", true)
            compare(dialogue.title, "Supprimer l'audio ?")
            compare(findChild(dialogue.contentItem, "texteSuppression").text, "Supprimer l'audio téléchargé de Jean ?")
            mouseClick(findChild(dialogue.footer, "annulerSuppression"))
            tryCompare(dialogue, "visible", false)
            compare(statut.text, "Livre téléchargé")

            mouseClick(findChild(jo, "boutonSupprimer"))
            tryCompare(dialogue, "opened", true)
            mouseClick(findChild(dialogue.footer, "confirmerSuppression"))
            tryCompare(statut, "text", "0/2 chapitres téléchargés", 5000)
            verify(findChild(jo, "boutonTelecharger").visible)
        }

        function test_anglais() {
            LocaleProvider.definir("en")
            const ecran = ouvrir()
            mouseClick(findChild(ecran, "puce_fr"))
            tryCompare(ecran.etat.etat, "statut", EtatChargement.Pret, 5000)
            compare(findChild(ecran, "titre").text, "Offline audio download")
            compare(findChild(ecran, "compte").text, "4 matching books")
            compare(findChild(ecran, "champRecherche").placeholderText, "Search for a book (e.g. Psalms)...")
            compare(findChild(ecran, "filtreTestament").currentText, "All")
            compare(findChild(carte(ecran, "ap"), "statut").text, "0/1 chapter downloaded")
            ecran.etat.recherche = "xyz"
            compare(findChild(ecran, "compte").text, "0 matching books")
        }
    }
}
