import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The side drawer in a window with the app's navigator, on 15 January 2025.
Item {
    id: racine
    width: 420
    height: 780

    // A new window, drawer and spies for each case.
    Component {
        id: composantFenetre

        ApplicationWindow {
            readonly property alias navigateur: pileCas
            readonly property alias tiroir: tiroirCas
            readonly property SignalSpy ressources: SignalSpy {
                target: tiroirCas
                signalName: "ressourcesDemandees"
            }
            readonly property SignalSpy audio: SignalSpy {
                target: tiroirCas
                signalName: "audioHorsLigneDemande"
            }
            width: 420
            height: 1300
            visible: true

            StackView {
                id: pileCas
                anchors.fill: parent
                initialItem: Page {}
            }

            AppDrawer {
                id: tiroirCas
            }
        }
    }

    // The app's settings outlive the cases: one spy on them, cleared for each.
    SignalSpy {
        id: planifie
        target: ReglagesProvider
        signalName: "rappelPlanifie"
    }

    TestCase {
        name: "Tiroir"
        when: windowShown

        // This case's window and what the cases read of it.
        property ApplicationWindow fenetre
        property StackView pile
        property AppDrawer tiroir
        property SignalSpy ressources
        property SignalSpy audio

        function element(nom) {
            const trouve = findChild(tiroir.contentItem, nom)
            verify(trouve, nom)
            return trouve
        }

        function montrer(item) {
            const liste = element("defilementTiroir")
            const y = item.mapToItem(liste.contentItem, 0, 0).y
            liste.contentY = Math.max(0, Math.min(liste.contentHeight - liste.height, y - 40))
            wait(0)
        }

        function cliquer(nom) {
            const item = element(nom)
            montrer(item)
            mouseClick(item)
        }

        function ouvrir() {
            tiroir.open()
            tryCompare(tiroir, "opened", true)
        }

        function init() {
            LocaleProvider.definir("fr")
            ThemeProvider.definir(false)
            fenetre = createTemporaryObject(composantFenetre, racine)
            verify(fenetre)
            pile = fenetre.navigateur
            tiroir = fenetre.tiroir
            ressources = fenetre.ressources
            audio = fenetre.audio
            planifie.clear()
            fenetre.requestActivate()
            tryVerify(() => fenetre.active)
            ouvrir()
        }

        function test_entete() {
            compare(element("dateDuJour").text, "15 janv. 2025")
            LocaleProvider.definir("en")
            compare(element("dateDuJour").text, "Jan 15, 2025")
            compare(element("piedTiroir").text, "Sefalu — 100% Offline")
        }

        function test_legendes_data() {
            return [
                { tag: "0 fr", langue: "fr", n: 0, serie: "0 jour de suite", chapitres: "0 chapitre lu" },
                { tag: "1 fr", langue: "fr", n: 1, serie: "1 jour de suite", chapitres: "1 chapitre lu" },
                { tag: "2 fr", langue: "fr", n: 2, serie: "2 jours de suite", chapitres: "2 chapitres lus" },
                { tag: "0 en", langue: "en", n: 0, serie: "0 day streak", chapitres: "0 chapter read" },
                { tag: "1 en", langue: "en", n: 1, serie: "1 day streak", chapitres: "1 chapter read" },
                { tag: "37 en", langue: "en", n: 37, serie: "37 day streak", chapitres: "37 chapters read" }
            ]
        }

        function test_legendes(data) {
            LocaleProvider.definir(data.langue)
            compare(tiroir.legendeSerie(data.n), data.serie)
            compare(tiroir.legendeChapitres(data.n), data.chapitres)
        }

        // With no reading yet, both cards show 0 and their singular captions.
        function test_cartes() {
            const serie = element("carteSerie")
            const chapitres = element("carteChapitres")
            compare(findChild(serie, "nombre").text, String(PlanLectureProvider.streakJours))
            compare(findChild(serie, "legende").text, tiroir.legendeSerie(PlanLectureProvider.streakJours))
            compare(findChild(chapitres, "legende").text, tiroir.legendeChapitres(PlanLectureProvider.totalChapitresLus))
            compare(findChild(serie, "nombre").text, "0")
            compare(findChild(serie, "legende").text, "0 jour de suite")
        }

        function test_theme() {
            compare(element("iconeTheme").nom, "light_mode")
            cliquer("interrupteurModeSombre")
            tryCompare(ThemeProvider, "modeSombre", true)
            compare(element("iconeTheme").nom, "dark_mode")
            cliquer("interrupteurModeSombre")
            tryCompare(ThemeProvider, "modeSombre", false)
        }

        function test_langueInterface() {
            cliquer("segment_en")
            tryCompare(LocaleProvider, "langue", "en")
            compare(findChild(element("entreeRappel"), "titreLigne").text, "Daily reminder")
            cliquer("segment_fr")
            tryCompare(LocaleProvider, "langue", "fr")
            compare(findChild(element("entreeRappel"), "titreLigne").text, "Rappel quotidien")
        }

        function test_rappel() {
            ReglagesProvider.definirRappel(7, 0)
            tryCompare(planifie, "count", 1)
            planifie.clear()
            tiroir.close()
            tryCompare(tiroir, "visible", false)
            ouvrir()
            compare(findChild(element("entreeRappel"), "sousTitreLigne").text, "07h00")
            cliquer("entreeRappel")
            const selecteur = findChild(tiroir.contentItem, "selecteurHeure") || findChild(tiroir, "selecteurHeure")
            tryCompare(selecteur, "opened", true)
            compare(selecteur.title, "Heure du rappel quotidien")
            // Turned with the mouse wheel's equivalent: the wheels' own indexes.
            findChild(selecteur.contentItem, "roueHeures").currentIndex = 21
            findChild(selecteur.contentItem, "roueMinutes").currentIndex = 30
            mouseClick(findChild(selecteur.footer, "validerHeure"))
            tryCompare(planifie, "count", 1)
            compare(planifie.signalArguments[0][0], 21)
            compare(planifie.signalArguments[0][1], 30)
            compare(findChild(element("entreeRappel"), "sousTitreLigne").text, "21h30")
            verify(tiroir.opened)
        }

        function entreeMenu(menu, code) {
            const entree = findChild(menu.contentItem, "langueMenu_" + code)
            verify(entree, code)
            return entree
        }

        // The menu's entries, in its order.
        function entreesMenu(menu) {
            const entrees = []
            for (let i = 0; i < LanguesBibliqueProvider.installees.count; ++i)
                entrees.push(entreeMenu(menu, LanguesBibliqueProvider.installees.get(i).code))
            return entrees
        }

        function choisirLangue(code) {
            cliquer("boiteLangueBiblique")
            const menu = findChild(element("boiteLangueBiblique"), "menuLanguesBibliques")
            tryCompare(menu, "opened", true)
            mouseClick(entreeMenu(menu, code))
            tryCompare(menu, "visible", false)
        }

        function test_ghomala() {
            verify(!element("avertissementNt").visible)
            choisirLangue("bbj")
            compare(element("nomLangueBiblique").text, "Ghomala")
            verify(element("avertissementNt").visible)
            compare(element("avertissementNt").text, "L'Ancien Testament n'est pas encore disponible en Ghomala'")
            tryCompare(BibleProvider, "langue", "bbj", 10000)
            // The menu ticks the current language only.
            cliquer("boiteLangueBiblique")
            const menu = findChild(element("boiteLangueBiblique"), "menuLanguesBibliques")
            tryCompare(menu, "opened", true)
            const entrees = entreesMenu(menu)
            compare(entrees.length, 5)
            for (const entree of entrees)
                compare(findChild(entree, "coche").visible, entree.objectName === "langueMenu_bbj", entree.objectName)
            // In the order of the installed languages, one below the other, 48 pixels each.
            for (let i = 1; i < entrees.length; ++i)
                compare(entrees[i].y, entrees[i - 1].y + 48)
            compare(entreeMenu(menu, "fub").text, "Fulfulde")
            compare(entreeMenu(menu, "en").text, "English")
            menu.close()
            tryCompare(menu, "visible", false)
            choisirLangue("fr")
            tryCompare(BibleProvider, "langue", "fr", 10000)
            compare(element("nomLangueBiblique").text, "Français")
            verify(!element("avertissementNt").visible)
        }

        // A stored language that is not installed: the first installed one is shown, unticked.
        function test_langueAbsente() {
            tiroir._codeBible = "zz"
            compare(element("nomLangueBiblique").text,
                    tiroir.nomLangueBiblique(LanguesBibliqueProvider.installees.get(0)))
            cliquer("boiteLangueBiblique")
            const menu = findChild(element("boiteLangueBiblique"), "menuLanguesBibliques")
            tryCompare(menu, "opened", true)
            for (const entree of entreesMenu(menu))
                verify(!findChild(entree, "coche").visible)
            menu.close()
            tryCompare(menu, "visible", false)
        }

        function test_lignesVersLesEcrans() {
            cliquer("entreeRessources")
            tryCompare(tiroir, "visible", false)
            compare(ressources.count, 1)

            ouvrir()
            cliquer("entreeAudioHorsLigne")
            tryCompare(tiroir, "visible", false)
            compare(audio.count, 1)

            ouvrir()
            tryCompare(LanguesBibliqueProvider.telechargeables, "count", 1, 10000)
            verify(element("entreeAutresBibles").visible)
            cliquer("entreeAutresBibles")
            tryCompare(tiroir, "visible", false)
            tryCompare(pile, "depth", 2)
            verify(String(pile.currentItem).startsWith("BiblesDisponiblesScreen"), String(pile.currentItem))
        }

        // The challenges row, French in both languages, opens the challenge list.
        function test_challenges() {
            const ligne = element("entreeChallenges")
            compare(findChild(ligne, "titreLigne").text, "Challenges")
            compare(findChild(ligne, "sousTitreLigne").text, "Défis de lecture collectifs")
            LocaleProvider.definir("en")
            compare(findChild(ligne, "sousTitreLigne").text, "Défis de lecture collectifs")
            cliquer("entreeChallenges")
            tryCompare(tiroir, "visible", false)
            tryCompare(pile, "depth", 2)
            verify(String(pile.currentItem).startsWith("ChallengeListScreen"), String(pile.currentItem))
        }

        // Without a usable support number the link cannot open: a brief message, the panel stays.
        function test_whatsApp() {
            cliquer("entreeWhatsApp")
            const message = findChild(tiroir.contentItem, "message")
            tryVerify(() => message.affiche)
            compare(message.texte, "Impossible d'ouvrir WhatsApp sur cet appareil.")
            verify(tiroir.opened)
            LocaleProvider.definir("en")
            cliquer("entreeWhatsApp")
            tryCompare(message, "texte", "Couldn't open WhatsApp on this device.")
        }
    }
}
