import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The challenge list, the creation form and the detail screen on the app's real challenge
// state: the empty list, the form's checks, a challenge created, opened, joined (with the
// display name asked once), chapters counted, the leaderboard, and deletion.
Item {
    id: racine
    width: 480
    height: 860

    Component {
        id: fabrique
        ApplicationWindow {
            readonly property alias navigateur: navigateur
            width: 480
            height: 860
            visible: true
            StackView {
                id: navigateur
                anchors.fill: parent
                initialItem: ChallengeListScreen {}
            }
        }
    }

    TestCase {
        id: test
        name: "ChallengeScreens"
        when: windowShown

        property var fenetre: null

        function init() {
            fenetre = createTemporaryObject(fabrique, racine)
            verify(fenetre)
            fenetre.requestActivate()
            tryVerify(() => fenetre.active, 5000)
            // The list loads after its first frame, then synchronises (no server here).
            tryVerify(() => !!ChallengeProvider.profil, 5000)
            tryVerify(() => ChallengeProvider.etat.statut !== EtatChargement.Chargement
                      && ChallengeProvider.etatSynchronisation.statut !== EtatChargement.Chargement, 10000)
        }

        function dessus() {
            return fenetre.navigateur.currentItem
        }

        function enfant(nom, depuis) {
            return findChild(depuis || fenetre.navigateur, nom)
        }

        function popup(nom) {
            return findChild(fenetre.overlay, nom) || findChild(fenetre.contentItem, nom)
                || findChild(dessus(), nom)
        }

        function cliquer(item) {
            verify(item, "nothing to click")
            tryVerify(() => item.visible && item.width > 0, 5000)
            tryVerify(() => !fenetre.navigateur.busy, 5000)
            waitForRendering(item)
            mouseClick(item)
        }

        function cartes() {
            const liste = enfant("listeChallenges")
            const trouvees = []
            for (let i = 0; i < liste.contentItem.children.length; ++i) {
                const c = liste.contentItem.children[i]
                if (c.objectName === "carteChallenge")
                    trouvees.push(c)
            }
            return trouvees
        }

        function test_1_listeVideEtCreation() {
            compare(ChallengeProvider.profil.pseudo, "Lecteur")
            compare(ChallengeProvider.challenges.count, 0)
            const etat = enfant("etatChallenges")
            tryVerify(() => etat.visible)
            compare(enfant("messageEtat", etat).text, "Aucun challenge pour l'instant. Crée le premier avec le bouton +.")

            cliquer(enfant("boutonAjouter"))
            tryVerify(() => dessus() && dessus().objectName !== "" || dessus().hasOwnProperty("occupe"), 5000)
            const form = dessus()
            // A title of spaces only is refused.
            enfant("champTitre", form).text = "   "
            cliquer(enfant("boutonCreer", form))
            tryVerify(() => enfant("erreurTitre", form).visible)
            compare(enfant("erreurTitre", form).text, "Le titre est obligatoire.")
            compare(ChallengeProvider.challenges.count, 0)

            // The end before the start is refused before anything is stored.
            enfant("champTitre", form).text = "  Psaumes  "
            form.fin = new Date(form.debut.getTime() - 86400000)
            cliquer(enfant("boutonCreer", form))
            tryVerify(() => enfant("messageCreation", form).affiche)
            compare(enfant("messageCreation", form).texte, "La date de fin doit être après la date de début.")
            compare(ChallengeProvider.challenges.count, 0)

            // Choosing a start after the end moves the end a week after it.
            const debut = new Date(form.debut.getFullYear(), form.debut.getMonth(), form.debut.getDate() + 3)
            form.choisirDebut(debut)
            compare(form.fin.getTime(), debut.getTime() + 7 * 86400000)
            compare(enfant("texteDate", enfant("champDebut", form)).text, Qt.formatDate(debut, "dd/MM/yyyy"))

            // The end picked with the date picker, a month later: midnight of that day.
            const finAvant = form.fin
            cliquer(enfant("champFin", form))
            const selecteur = popup("selecteurDate")
            tryVerify(() => selecteur.opened, 5000)
            mouseClick(findChild(selecteur.contentItem, "moisSuivant"))
            const quinze = findChild(selecteur.contentItem, "jour_15")
            verify(quinze)
            waitForRendering(quinze)
            mouseClick(quinze)
            tryVerify(() => !selecteur.visible, 5000)
            compare(form.fin.getTime(), new Date(finAvant.getFullYear(), finAvant.getMonth() + 1, 15).getTime())
            compare(enfant("texteDate", enfant("champFin", form)).text, Qt.formatDate(form.fin, "dd/MM/yyyy"))

            enfant("champDescription", form).text = "   "
            cliquer(enfant("boutonCreer", form))
            tryVerify(() => ChallengeProvider.challenges.count === 1, 5000)
            tryVerify(() => fenetre.navigateur.depth === 1, 5000)
            const challenge = ChallengeProvider.challenges.get(0)
            compare(challenge.titre, "Psaumes")
            compare(challenge.description, "")
            tryVerify(() => cartes().length === 1, 5000)
            const carte = cartes()[0]
            compare(enfant("etatPeriode", carte).text, "À venir")
            verify(enfant("iconeEnAttente", carte).visible)
            verify(enfant("boutonSupprimerCarte", carte).visible)
        }

        function test_2_detailRejoindreCompterSupprimer() {
            tryVerify(() => cartes().length === 1, 5000)
            mouseClick(enfant("titreChallenge", cartes()[0]))
            tryVerify(() => fenetre.navigateur.depth === 2 && !fenetre.navigateur.busy, 5000)
            const detail = dessus()
            compare(detail.challenge.titre, "Psaumes")
            tryVerify(() => detail.etatDetail.etat.statut === EtatChargement.Pret, 5000)
            verify(enfant("boutonSupprimer", detail).visible)
            tryVerify(() => detail.etatDetail.etatClassement.statut !== EtatChargement.Chargement, 10000)
            tryVerify(() => enfant("classementVide", detail).visible, 5000)
            compare(enfant("classementVide", detail).text, "Aucun participant pour l’instant.")

            // The first join asks for a display name: at least 2 characters once trimmed.
            cliquer(enfant("boutonRejoindre", detail))
            const dialogue = popup("dialoguePseudo")
            tryVerify(() => dialogue.opened, 5000)
            const champ = findChild(dialogue.contentItem, "champPseudo")
            const confirmer = findChild(dialogue.footer, "confirmerPseudo")
            champ.text = " a "
            verify(!confirmer.enabled)
            champ.text = ""
            verify(!confirmer.enabled)
            // Cancelling does not join.
            mouseClick(findChild(dialogue.footer, "annulerPseudo"))
            tryVerify(() => !dialogue.visible, 5000)
            verify(!detail.etatDetail.rejoint)
            verify(!ChallengeProvider.pseudoDejaPersonnalise())

            cliquer(enfant("boutonRejoindre", detail))
            tryVerify(() => dialogue.opened, 5000)
            champ.text = " Paulo "
            verify(confirmer.enabled)
            mouseClick(confirmer)
            tryVerify(() => detail.etatDetail.rejoint && !dialogue.visible, 5000)
            verify(ChallengeProvider.pseudoDejaPersonnalise())
            const bloc = enfant("blocProgression", detail)
            tryVerify(() => bloc.visible)
            compare(enfant("texteProgression", bloc).text, "Ta progression : 0 chapitre lu")

            cliquer(enfant("plusUn", bloc))
            tryCompare(enfant("texteProgression", bloc), "text", "Ta progression : 1 chapitre lu", 5000)
            cliquer(enfant("plusCinq", bloc))
            tryCompare(enfant("texteProgression", bloc), "text", "Ta progression : 6 chapitres lus", 5000)
            // The leaderboard (the store's, without a server): the reader and the count.
            tryVerify(() => detail.etatDetail.classement.count === 1
                      && enfant("chapitresClassement", detail)?.text === "6 ch.", 10000)
            tryCompare(enfant("pseudoClassement", detail), "text", "Paulo", 5000)
            tryCompare(enfant("chapitresClassement", detail), "text", "6 ch.", 5000)

            // Sharing hands the invitation to the share dialog.
            cliquer(enfant("boutonPartager", detail))
            tryVerify(() => ShareService.active, 5000)
            verify(ShareService.text.startsWith("Rejoins-moi sur le défi \"Psaumes\" dans Sefalu ! "))
            verify(ShareService.text.endsWith("/challenge/" + detail.challenge.id))
            compare(ShareService.subject, "Défi biblique — Psaumes")
            ShareService.close()

            // Deleting, as its creator, closes the screen and empties the list.
            cliquer(enfant("boutonSupprimer", detail))
            const suppression = popup("dialogueSuppressionChallenge")
            tryVerify(() => suppression.opened, 5000)
            mouseClick(findChild(suppression.footer, "confirmerSuppression"))
            tryVerify(() => fenetre.navigateur.depth === 1, 5000)
            tryVerify(() => ChallengeProvider.challenges.count === 0, 5000)
        }

        // What the creation screen reads: one result, its message for a refusal, the new
        // challenge otherwise.
        function test_3_resultatDeLaCreation() {
            const debut = new Date(2025, 0, 20)
            let resultat = null
            ChallengeProvider.creerChallenge(debut, new Date(2025, 0, 19), "", "Mauvais").then(r => resultat = r)
            tryVerify(() => resultat !== null, 5000)
            compare(resultat.ok, false)
            verify(resultat.message.startsWith("Impossible de créer le challenge : "), resultat.message)
            compare(ChallengeProvider.challenges.count, 0)

            resultat = null
            ChallengeProvider.creerChallenge(debut, new Date(2025, 0, 27), " ", "  Actes ").then(r => resultat = r)
            tryVerify(() => resultat !== null, 5000)
            verify(resultat.ok, resultat.message)
            compare(resultat.valeur.titre, "Actes")
            compare(resultat.valeur.dateDebut.getTime(), debut.getTime())
            tryVerify(() => ChallengeProvider.challenges.count === 1, 5000)
        }
    }
}
