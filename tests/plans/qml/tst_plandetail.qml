import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The day list of a plan: Genèse and Exode over 30 days (3 chapters a day). A day ticked
// and unticked with the mouse and with Space, struck through while read; the text, the
// open button and Enter open its first chapter.
Item {
    id: racine
    width: 480
    height: 860

    Component {
        id: fabrique
        ApplicationWindow {
            readonly property alias navigateur: navigateur
            property int planId: 0
            width: 480
            height: 860
            visible: true
            StackView {
                id: navigateur
                anchors.fill: parent
            }
        }
    }

    Component {
        id: fabriqueDetail
        PlanDetailScreen {}
    }

    TestCase {
        name: "PlanDetailScreen"
        when: windowShown

        property var fenetre: null
        property var ecran: null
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
            LocaleProvider.definir("fr")
            attendre(() => BibleProvider.init())
            attendre(() => PlanLectureProvider.init())
            attendre(() => PlanLectureProvider.creerPlanPersonnalise(30, ["ex", "gn"], "Genèse et Exode", 90))
        }

        function init() {
            BibleProvider.fermerLecture()
            fenetre = createTemporaryObject(fabrique, racine)
            const plan = PlanLectureProvider.plans.get(0)
            fenetre.navigateur.push(fabriqueDetail, { planId: plan.id, nomPlan: plan.nom }, StackView.Immediate)
            ecran = fenetre.navigateur.currentItem
            // Keys go to the active window.
            fenetre.requestActivate()
            tryVerify(() => fenetre.active, 5000)
            tryCompare(ecran.jours.etat, "statut", EtatChargement.Pret, 5000)
        }

        function ligne(jour) {
            const liste = findChild(ecran, "listeJours")
            liste.positionViewAtIndex(jour - 1, ListView.Contain)
            const item = findChild(ecran, "jour_" + jour)
            verify(item, "no row for day " + jour)
            waitForRendering(item)
            return item
        }

        function test_basculerALaSouris() {
            compare(findChild(ecran.header, "titre").text, "Genèse et Exode")
            compare(ecran.jours.count, 30)
            compare(findChild(ligne(17), "texte").text, "Jour 17 — Genèse 49-50 ; Exode 1")
            const premier = ligne(1)
            const texte = findChild(premier, "texte")
            // Genèse first, whatever the order the books were ticked in.
            compare(texte.text, "Jour 1 — Genèse 1-3")
            verify(!texte.font.strikeout)

            mouseClick(findChild(premier, "case"))
            tryVerify(() => texte.font.strikeout, 5000)
            verify(findChild(premier, "case").checked)
            verify(Qt.colorEqual(texte.color, AppTheme.actuel.texteSecondaire))
            compare(PlanLectureProvider.chapitresLusPlanActif, 3)

            // Tapping the row beside the text unticks it.
            mouseClick(premier, premier.width - 80, premier.height / 2)
            tryVerify(() => !texte.font.strikeout, 5000)
            verify(!findChild(premier, "case").checked)
            compare(PlanLectureProvider.chapitresLusPlanActif, 0)
            compare(fenetre.navigateur.depth, 1)
        }

        function test_clavier() {
            const liste = findChild(ecran, "listeJours")
            tryVerify(() => liste.activeFocus, 5000)
            compare(liste.currentIndex, 0)
            keyClick(Qt.Key_Down)
            compare(liste.currentIndex, 1)
            verify(findChild(ligne(2), "surbrillance").visible)
            keyClick(Qt.Key_Space)
            tryVerify(() => findChild(ligne(2), "case").checked, 5000)
            compare(PlanLectureProvider.chapitresLusPlanActif, 3)
            keyClick(Qt.Key_Space)
            tryVerify(() => !findChild(ligne(2), "case").checked, 5000)
            compare(PlanLectureProvider.chapitresLusPlanActif, 0)

            keyClick(Qt.Key_Return)
            tryCompare(fenetre.navigateur, "depth", 2, 5000)
            tryCompare(BibleProvider, "chapitreCourant", 4, 5000)
            compare(BibleProvider.livreCourant.abreviation, "gn")
            BibleProvider.fermerLecture()
        }

        function test_ouvrirUnJour_data() {
            return [
                { tag: "bouton", element: "ouvrir", jour: 17, chapitre: 49 },
                { tag: "texte", element: "texte", jour: 20, chapitre: 8 },
            ]
        }

        function test_ouvrirUnJour(donnees) {
            const bouton = findChild(ligne(donnees.jour), "ouvrir")
            compare(bouton.ToolTip.text, "Ouvrir ce chapitre")
            // On the words themselves: beside them, a tap ticks the day.
            const element = findChild(ligne(donnees.jour), donnees.element)
            mouseClick(element, Math.min(element.width / 2, 20), element.height / 2)
            tryCompare(fenetre.navigateur, "depth", 2, 5000)
            tryCompare(BibleProvider, "chapitreCourant", donnees.chapitre, 5000)
            compare(BibleProvider.livreCourant.abreviation, donnees.jour === 17 ? "gn" : "ex")
            BibleProvider.fermerLecture()
        }
    }
}
