import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The plans tab and its creation form on the app's real plan state: empty at first, a
// whole-Bible plan and a two-book plan created through the form, the form's checks, the
// chapter of the day marked read, the behind-schedule look, edition and deletion, and the
// plural forms in both languages.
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
                initialItem: PlansScreen {
                    id: ecran
                }
            }
        }
    }

    TestCase {
        id: test
        name: "PlansScreen"
        when: windowShown

        property var fenetre: null
        // Waits for an operation: one that returns a task (its result must be a success) or
        // one that calls back when done.
        function attendre(operation) {
            let fait = false
            let resultat = null
            const tache = operation(() => fait = true)
            if (tache && typeof tache.then === "function")
                tache.then(r => {
                    resultat = r
                    fait = true
                })
            tryVerify(() => fait, 5000)
            if (resultat)
                verify(resultat.ok, resultat.message)
            return resultat
        }

        function initTestCase() {
            attendre(() => BibleProvider.init())
            compare(BibleProvider.livres.length, 66)
        }

        function init() {
            LocaleProvider.definir("fr")
            // Every case starts without a plan.
            while (PlanLectureProvider.plans.count > 0) {
                const id = PlanLectureProvider.plans.get(0).id
                attendre(() => PlanLectureProvider.supprimerPlan(id))
            }
            fenetre = createTemporaryObject(fabrique, racine)
            verify(fenetre)
            // Keys go to the active window.
            fenetre.requestActivate()
            tryVerify(() => fenetre.active, 5000)
            // The tab loads the plans after its first frame.
            tryVerify(() => PlanLectureProvider.etat.statut !== EtatChargement.Chargement, 5000)
        }

        function dessus() {
            return fenetre.navigateur.currentItem
        }

        function enfant(nom, depuis) {
            return findChild(depuis || fenetre.navigateur, nom)
        }

        function cliquer(item) {
            verify(item, "nothing to click")
            tryVerify(() => item.visible && item.width > 0, 5000)
            // Not while a screen slides in or out.
            tryVerify(() => !fenetre.navigateur.busy, 5000)
            waitForRendering(item)
            mouseClick(item)
        }

        // Opens the form, fills it and creates; `livres` ticks a custom plan's books.
        function creerParLeFormulaire(nom, duree, livres) {
            cliquer(enfant("boutonAjouter", fenetre.ecran))
            tryCompare(fenetre.navigateur, "depth", 2, 5000)
            tryVerify(() => !fenetre.navigateur.busy, 5000)
            const formulaire = dessus()
            enfant("champNom", formulaire).text = nom
            enfant("champDuree", formulaire).text = duree
            if (livres) {
                cliquer(enfant("personnalise", formulaire))
                for (const abreviation of livres)
                    cliquer(enfant("livre_" + abreviation, formulaire))
            }
            // The button is below the books.
            const page = enfant("page", formulaire)
            waitForRendering(page)
            page.contentY = Math.max(0, page.contentHeight - page.height)
            cliquer(enfant("creer", formulaire))
            return formulaire
        }

        // The row of the active plan (plans started at the same instant come in any order).
        function ligneActive() {
            for (let ligne = 0; ligne < PlanLectureProvider.plans.count; ++ligne) {
                if (PlanLectureProvider.plans.get(ligne).actif)
                    return ligne
            }
            return -1
        }

        // The card of a row, scrolled into view.
        function carte(ligne) {
            const plan = PlanLectureProvider.plans.get(ligne)
            if (!plan)
                return null
            enfant("listePlans", fenetre.ecran).positionViewAtIndex(ligne, ListView.Contain)
            return enfant("plan_" + plan.id, fenetre.ecran)
        }

        function test_videPuisPlanBibleEntiere() {
            const vide = enfant("etatPlans", fenetre.ecran)
            tryVerify(() => vide.visible, 5000)
            compare(enfant("messageEtat", vide).text, "Aucun plan pour le moment.\nAppuie sur + pour en créer un.")

            creerParLeFormulaire("Nouveau Testament en 90 jours", "90")
            tryCompare(fenetre.navigateur, "depth", 1, 5000)
            tryCompare(PlanLectureProvider.plans, "count", 1, 5000)
            verify(!vide.visible)
            const plan = PlanLectureProvider.plans.get(0)
            compare(plan.nom, "Nouveau Testament en 90 jours")
            compare(plan.dureeJours, 90)
            compare(plan.totalChapitres, 1189)
            verify(!plan.personnalise)
            tryVerify(() => carte(0) !== null, 5000)
            compare(enfant("nomPlan", carte(0)).text, "Nouveau Testament en 90 jours")
            compare(enfant("iconePlan", carte(0)).nom, "menu_book")
            verify(enfant("pastilleActif", carte(0)).visible)
            compare(enfant("chiffres", carte(0)).text, "0% • 0/1189 chapitres")
            // 15 January 2025 plus 90 days.
            compare(enfant("echeance", carte(0)).text, "Fin prévue le 15 avr. 2025")

            const duJour = enfant("carteChapitreDuJour", fenetre.ecran)
            tryVerify(() => duJour.visible, 5000)
            compare(enfant("referenceDuJour", duJour).text, "Genèse 1")
            verify(!enfant("planTermine", fenetre.ecran).visible)

            // "Lire" opens the chapter in the reading screen.
            cliquer(enfant("lire", duJour))
            tryCompare(fenetre.navigateur, "depth", 2, 5000)
            tryVerify(() => BibleProvider.livreCourant !== null, 5000)
            compare(BibleProvider.livreCourant.abreviation, "gn")
            compare(BibleProvider.chapitreCourant, 1)
            fenetre.navigateur.pop(null, StackView.Immediate)
            BibleProvider.fermerLecture()
        }

        function test_validationDuFormulaire_data() {
            return [
                { tag: "nom vide", nom: "  ", duree: "30", erreurNom: "Nom requis", erreurDuree: "" },
                { tag: "durée 0", nom: "Plan", duree: "0", erreurNom: "", erreurDuree: "Durée invalide" },
                { tag: "durée pas un nombre", nom: "Plan", duree: "12a", erreurNom: "", erreurDuree: "Durée invalide" },
                { tag: "les deux", nom: "", duree: "", erreurNom: "Nom requis", erreurDuree: "Durée invalide" },
            ]
        }

        function test_validationDuFormulaire(donnees) {
            const formulaire = creerParLeFormulaire(donnees.nom, donnees.duree)
            const erreurNom = enfant("erreurNom", formulaire)
            const erreurDuree = enfant("erreurDuree", formulaire)
            compare(erreurNom.visible, donnees.erreurNom !== "")
            compare(erreurDuree.visible, donnees.erreurDuree !== "")
            if (donnees.erreurNom !== "")
                compare(erreurNom.text, donnees.erreurNom)
            if (donnees.erreurDuree !== "")
                compare(erreurDuree.text, donnees.erreurDuree)
            wait(50)
            compare(fenetre.navigateur.depth, 2)
            compare(PlanLectureProvider.plans.count, 0)
        }

        function test_planPersonnaliseSansLivre() {
            const formulaire = creerParLeFormulaire("Pentateuque", "30", [])
            const message = enfant("message", formulaire)
            tryVerify(() => message.affiche, 2000)
            compare(message.texte, "Sélectionne au moins un livre")
            compare(fenetre.navigateur.depth, 2)
            compare(PlanLectureProvider.plans.count, 0)
        }

        // Genèse and Exode over 30 days: 90 chapters, 3 a day, so behind from the first day
        // until three are marked.
        function test_planPersonnaliseEtRetard() {
            const formulaire = creerParLeFormulaire("Genèse et Exode", "30", ["gn", "ex"])
            compare(enfant("resumeSelection", formulaire).text, "Total : 90 chapitres")
            tryCompare(fenetre.navigateur, "depth", 1, 5000)
            tryCompare(PlanLectureProvider.plans, "count", 1, 5000)
            const plan = PlanLectureProvider.plans.get(0)
            compare(plan.totalChapitres, 90)
            compare(plan.livreAbreviations, ["gn", "ex"])
            tryVerify(() => carte(0) !== null, 5000)
            compare(enfant("iconePlan", carte(0)).nom, "tune")
            compare(enfant("chiffres", carte(0)).text, "0% • 0/90 chapitres")

            // Behind: the error colour on the bar, the words, the ring and the line under the streak.
            const enRetard = enfant("enRetard", carte(0))
            verify(enRetard.visible)
            compare(enRetard.text, "En retard")
            verify(Qt.colorEqual(enRetard.color, AppTheme.actuel.erreur))
            verify(Qt.colorEqual(enfant("remplissage", carte(0)).color, AppTheme.actuel.erreur))
            const progression = enfant("carteProgression", fenetre.ecran)
            verify(Qt.colorEqual(enfant("anneau", progression).couleur, AppTheme.actuel.erreur))
            compare(enfant("etatCalendrier", progression).text, "3 chapitres de retard")
            compare(enfant("serie", progression).text, "0 jour")

            // Marking the chapter of the day moves it on and raises the percentage.
            const duJour = enfant("carteChapitreDuJour", fenetre.ecran)
            for (let lu = 1; lu <= 3; ++lu) {
                cliquer(enfant("marquerCommeLu", duJour))
                tryCompare(enfant("referenceDuJour", duJour), "text", "Genèse " + (lu + 1), 5000)
                compare(PlanLectureProvider.chapitresLusPlanActif, lu)
            }
            tryCompare(enfant("chiffres", carte(0)), "text", "3% • 3/90 chapitres", 5000)
            verify(!enRetard.visible)
            verify(Qt.colorEqual(enfant("remplissage", carte(0)).color, AppTheme.actuel.secondaire))
            verify(Qt.colorEqual(enfant("anneau", progression).couleur, AppTheme.actuel.secondaire))
            compare(enfant("anneau", progression).valeur, 3 / 90)
            compare(enfant("etatCalendrier", progression).text, "Dans les temps")
            compare(enfant("serie", progression).text, "1 jour")
            compare(enfant("totalLus", progression).text, "3 chapitres lus en tout")
            // Today's square of the calendar, the last one, is read.
            verify(enfant("jourCalendrier_27", progression).lu)
            verify(!enfant("jourCalendrier_26", progression).lu)
        }

        function test_modification() {
            attendre(() => PlanLectureProvider.creerPlanRapide(365, "Bible en un an", 1189))
            tryVerify(() => carte(0) !== null, 5000)
            cliquer(enfant("modifier", carte(0)))
            const dialogue = findChild(fenetre.ecran, "dialogueModification")
            tryCompare(dialogue, "opened", true, 5000)
            compare(enfant("champNom", dialogue.contentItem).text, "Bible en un an")
            compare(enfant("champDuree", dialogue.contentItem).text, "365")

            // An empty name and a duration of 0 change nothing.
            enfant("champNom", dialogue.contentItem).text = "  "
            enfant("champDuree", dialogue.contentItem).text = "0"
            cliquer(findChild(dialogue.footer, "enregistrer"))
            tryCompare(dialogue, "visible", false, 5000)
            compare(PlanLectureProvider.plans.get(0).nom, "Bible en un an")
            compare(PlanLectureProvider.plans.get(0).dureeJours, 365)

            cliquer(enfant("modifier", carte(0)))
            tryCompare(dialogue, "opened", true, 5000)
            enfant("champNom", dialogue.contentItem).text = " Bible en deux ans "
            enfant("champDuree", dialogue.contentItem).text = "730"
            cliquer(findChild(dialogue.footer, "enregistrer"))
            tryCompare(dialogue, "visible", false, 5000)
            tryCompare(enfant("nomPlan", carte(0)), "text", "Bible en deux ans", 5000)
            compare(PlanLectureProvider.plans.get(0).dureeJours, 730)

            // Escape closes it without saving.
            cliquer(enfant("modifier", carte(0)))
            tryCompare(dialogue, "opened", true, 5000)
            enfant("champNom", dialogue.contentItem).text = "Autre"
            keyClick(Qt.Key_Escape)
            tryCompare(dialogue, "visible", false, 5000)
            compare(PlanLectureProvider.plans.get(0).nom, "Bible en deux ans")
        }

        function test_suppressionAvecConfirmation() {
            attendre(() => PlanLectureProvider.creerPlanRapide(365, "Ancien", 1189))
            attendre(() => PlanLectureProvider.creerPlanRapide(90, "Récent", 1189))
            tryVerify(() => carte(1) !== null, 5000)
            const dialogue = findChild(fenetre.ecran, "dialogueSuppression")

            // Cancel keeps it.
            const active = ligneActive()
            compare(PlanLectureProvider.plans.get(active).nom, "Récent")
            cliquer(enfant("supprimer", carte(active)))
            tryCompare(dialogue, "opened", true, 5000)
            compare(dialogue.title, "Supprimer ce plan ?")
            compare(findChild(dialogue.contentItem, "texteSuppression").text,
                    "« Récent » et toute sa progression seront définitivement supprimés.")
            cliquer(findChild(dialogue.footer, "annuler"))
            tryCompare(dialogue, "visible", false, 5000)
            compare(PlanLectureProvider.plans.count, 2)

            // The active plan goes; the older one left becomes active, with its chapter of the day.
            cliquer(enfant("supprimer", carte(active)))
            tryCompare(dialogue, "opened", true, 5000)
            cliquer(findChild(dialogue.footer, "confirmerSuppression"))
            tryCompare(dialogue, "visible", false, 5000)
            tryCompare(PlanLectureProvider.plans, "count", 1, 5000)
            compare(PlanLectureProvider.plans.get(0).nom, "Ancien")
            compare(PlanLectureProvider.planActif.nom, "Ancien")
            tryVerify(() => enfant("carteChapitreDuJour", fenetre.ecran).visible, 5000)
            verify(!enfant("planTermine", fenetre.ecran).visible)
            tryVerify(() => carte(0) !== null, 5000)
            verify(enfant("pastilleActif", carte(0)).visible)
            compare(enfant("chiffres", carte(0)).text, "0% • 0/1189 chapitres")
            verify(enfant("enRetard", carte(0)).visible)

            // From the keyboard: Delete asks, Escape closes, Delete then the button deletes.
            const liste = enfant("listePlans", fenetre.ecran)
            liste.forceActiveFocus()
            liste.currentIndex = 0
            keyClick(Qt.Key_Down)
            verify(enfant("surbrillance", carte(0)).visible)
            keyClick(Qt.Key_Delete)
            tryCompare(dialogue, "opened", true, 5000)
            keyClick(Qt.Key_Escape)
            tryCompare(dialogue, "visible", false, 5000)
            compare(PlanLectureProvider.plans.count, 1)
            keyClick(Qt.Key_Delete)
            tryCompare(dialogue, "opened", true, 5000)
            cliquer(findChild(dialogue.footer, "confirmerSuppression"))
            tryCompare(PlanLectureProvider.plans, "count", 0, 5000)
            tryVerify(() => enfant("etatPlans", fenetre.ecran).visible, 5000)
        }

        // Enter on the keyboard's card opens its days.
        function test_clavierOuvreLePlan() {
            attendre(() => PlanLectureProvider.creerPlanRapide(365, "Un", 1189))
            attendre(() => PlanLectureProvider.creerPlanRapide(365, "Deux", 1189))
            tryVerify(() => carte(1) !== null, 5000)
            const liste = enfant("listePlans", fenetre.ecran)
            liste.forceActiveFocus()
            liste.currentIndex = 0
            verify(!enfant("surbrillance", carte(0)).visible)
            keyClick(Qt.Key_Down)
            compare(liste.currentIndex, 1)
            verify(enfant("surbrillance", carte(1)).visible)
            verify(!enfant("surbrillance", carte(0)).visible)
            keyClick(Qt.Key_Return)
            tryCompare(fenetre.navigateur, "depth", 2, 5000)
            compare(dessus().nomPlan, PlanLectureProvider.plans.get(1).nom)
        }

        function test_plurielsEtAnglais_data() {
            return [
                { tag: "fr", langue: "fr", un: "1 chapitre lu en tout", deux: "2 chapitres lus en tout",
                  serie0: "0 jour", serie1: "1 jour", abdias: "1 chapitre", genese: "50 chapitres",
                  retard: "En retard", chiffres: "0% • 0/1189 chapitres", echeance: "Fin prévue le 15 janv. 2026",
                  suppression: "« Bible » et toute sa progression seront définitivement supprimés.",
                  retardTexte: "3 chapitres de retard", anneau: "0 %", legendeAnneau: "lus", anneauUn: "50 %",
                  chiffresUn: "50% • 1/2 chapitres" },
                { tag: "en", langue: "en", un: "1 chapter read in all", deux: "2 chapters read in all",
                  serie0: "0 days", serie1: "1 day", abdias: "1 chapter", genese: "50 chapters",
                  retard: "Behind schedule", chiffres: "0% • 0/1189 chapters", echeance: "Expected end date: Jan 15, 2026",
                  suppression: "\"Bible\" and all its progress will be permanently deleted.",
                  retardTexte: "3 chapters behind", anneau: "0%", legendeAnneau: "read", anneauUn: "50%",
                  chiffresUn: "50% • 1/2 chapters" },
            ]
        }

        function test_plurielsEtAnglais(donnees) {
            LocaleProvider.definir(donnees.langue)
            attendre(() => PlanLectureProvider.creerPlanRapide(365, "Bible", 1189))
            tryVerify(() => carte(0) !== null, 5000)
            const progression = enfant("carteProgression", fenetre.ecran)
            compare(enfant("serie", progression).text, donnees.serie0)
            compare(enfant("enRetard", carte(0)).text, donnees.retard)
            compare(enfant("chiffres", carte(0)).text, donnees.chiffres)
            compare(enfant("echeance", carte(0)).text, donnees.echeance)
            // 1189 over 365 days: 3 expected on the first day.
            compare(enfant("etatCalendrier", progression).text, donnees.retardTexte)
            // The ring's one sentence, on two lines.
            compare(enfant("pourcentageAnneau", progression).text, donnees.anneau)
            compare(enfant("legendeAnneau", progression).text, donnees.legendeAnneau)

            attendre(() => PlanLectureProvider.marquerChapitreLu("gn", 1))
            compare(enfant("totalLus", progression).text, donnees.un)
            compare(enfant("serie", progression).text, donnees.serie1)
            attendre(() => PlanLectureProvider.marquerChapitreLu("gn", 2))
            compare(enfant("totalLus", progression).text, donnees.deux)

            const dialogue = findChild(fenetre.ecran, "dialogueSuppression")
            cliquer(enfant("supprimer", carte(0)))
            tryCompare(dialogue, "opened", true, 5000)
            compare(findChild(dialogue.contentItem, "texteSuppression").text, donnees.suppression)
            keyClick(Qt.Key_Escape)
            tryCompare(dialogue, "visible", false, 5000)

            // The chapter counts of the books in the form.
            cliquer(enfant("boutonAjouter", fenetre.ecran))
            tryCompare(fenetre.navigateur, "depth", 2, 5000)
            tryVerify(() => !fenetre.navigateur.busy, 5000)
            const formulaire = dessus()
            cliquer(enfant("personnalise", formulaire))
            tryVerify(() => enfant("livre_ab", formulaire) !== null, 5000)
            compare(enfant("chapitres", enfant("livre_ab", formulaire)).text, donnees.abdias)
            compare(enfant("chapitres", enfant("livre_gn", formulaire)).text, donnees.genese)
        }
    }
}
