import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The settings tab in a window of its own with the app's navigator: each control calls what
// it should and each row opens its screen.
Item {
    id: racine
    width: 420
    height: 780

    // A new window, settings tab and spies for each case.
    Component {
        id: composantFenetre

        ApplicationWindow {
            readonly property alias navigateur: pileCas
            readonly property alias ecran: ecranCas
            width: 420
            height: 1400
            visible: true

            StackView {
                id: pileCas
                anchors.fill: parent
                initialItem: ParametresScreen {
                    id: ecranCas
                }
            }
        }
    }

    // The app's settings and language outlive the cases: one spy on each, cleared for each case.
    SignalSpy {
        id: planifie
        target: ReglagesProvider
        signalName: "rappelPlanifie"
    }

    SignalSpy {
        id: langueChangee
        target: LocaleProvider
        signalName: "langueChanged"
    }

    TestCase {
        name: "Parametres"
        when: windowShown

        // This case's window and what the cases read of it.
        property ApplicationWindow fenetre
        property StackView pile
        property Item ecran

        function element(nom) {
            const trouve = findChild(ecran, nom)
            verify(trouve, nom)
            return trouve
        }

        // Brings `item` into the page's view.
        function montrer(item) {
            const page = element("page")
            const y = item.mapToItem(page.contentItem, 0, 0).y
            page.contentY = Math.max(0, Math.min(page.contentHeight - page.height, y - 40))
            wait(0)
        }

        function cliquer(nom) {
            const item = element(nom)
            montrer(item)
            mouseClick(item)
        }

        function init() {
            LocaleProvider.definir("fr")
            ThemeProvider.definir(false)
            fenetre = createTemporaryObject(composantFenetre, racine)
            verify(fenetre)
            pile = fenetre.navigateur
            ecran = fenetre.ecran
            planifie.clear()
            langueChangee.clear()
            verify(ecran)
            fenetre.requestActivate()
            tryVerify(() => fenetre.active)
        }

        function test_lignes_data() {
            return [
                { tag: "favoris", ligne: "mesFavoris", ecran: "FavorisScreen" },
                { tag: "audio hors-ligne", ligne: "audioHorsLigne", ecran: "TelechargementsScreen" },
                { tag: "autres bibles", ligne: "autresBibles", ecran: "BiblesDisponiblesScreen" }
            ]
        }

        function test_lignes(data) {
            if (data.ligne === "autresBibles")
                tryCompare(LanguesBibliqueProvider.telechargeables, "count", 1, 10000)
            tryVerify(() => element(data.ligne).visible)
            cliquer(data.ligne)
            tryCompare(pile, "depth", 2)
            verify(String(pile.currentItem).startsWith(data.ecran), String(pile.currentItem))
        }

        function test_theme() {
            const interrupteur = element("interrupteurModeSombre")
            verify(!interrupteur.checked)
            cliquer("interrupteurModeSombre")
            tryCompare(ThemeProvider, "modeSombre", true)
            verify(interrupteur.checked)
            // Changed elsewhere, the switch follows.
            ThemeProvider.definir(false)
            compare(interrupteur.checked, false)
        }

        function test_langueInterface() {
            cliquer("segment_fr") // the segment already selected: nothing happens
            compare(langueChangee.count, 0)
            cliquer("segment_en")
            tryCompare(LocaleProvider, "langue", "en")
            compare(element("ligneVersion").text, "Sefalu — version " + ReglagesProvider.version)
            tryCompare(findChild(element("sectionMiseAJour"), "boutonVerifier"), "text", "Check for updates")
            cliquer("segment_fr")
            tryCompare(LocaleProvider, "langue", "fr")
            // A change made elsewhere shows here too.
            LocaleProvider.definir("en")
            tryVerify(() => element("segment_en").selectionne)
        }

        function test_version() {
            verify(/^\d+\.\d+\.\d+/.test(ReglagesProvider.version), ReglagesProvider.version)
            compare(element("ligneVersion").text, "Sefalu — version " + ReglagesProvider.version)
        }

        function test_rappel() {
            ReglagesProvider.definirRappel(7, 0)
            tryCompare(planifie, "count", 1)
            planifie.clear()
            compare(element("texteRappel").text, "07h00")

            // Cancelled: nothing changes.
            cliquer("boutonRappel")
            const selecteur = findChild(ecran, "selecteurHeure")
            tryCompare(selecteur, "opened", true)
            compare(selecteur.title, "Heure du rappel quotidien")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Escape)
            tryCompare(selecteur, "visible", false)
            wait(50)
            compare(planifie.count, 0)
            compare(ReglagesProvider.heureRappel, 7)

            // From the keyboard: 6 h (up), Tab to the minutes, 5 (down five times), Enter.
            cliquer("boutonRappel")
            tryCompare(selecteur, "opened", true)
            tryVerify(() => findChild(selecteur.contentItem, "roueHeures").activeFocus)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Tab)
            tryVerify(() => findChild(selecteur.contentItem, "roueMinutes").activeFocus)
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(selecteur, "visible", false)
            tryCompare(planifie, "count", 1)
            compare(planifie.signalArguments[0][0], 6)
            compare(planifie.signalArguments[0][1], 5)
            compare(element("texteRappel").text, "06h05")
            // Stored: read back from the preferences.
            ReglagesProvider.relireRappel()
            compare(ReglagesProvider.heureRappel, 6)
            compare(ReglagesProvider.minuteRappel, 5)
        }

        function test_miseAJour() {
            const section = element("sectionMiseAJour")
            const message = findChild(section, "messageMiseAJour")
            const telecharger = findChild(section, "boutonTelechargerMiseAJour")
            const verifier = findChild(section, "boutonVerifier")
            verify(!message.visible)
            verify(!telecharger.visible)
            montrer(section)
            mouseClick(verifier)
            tryCompare(message, "text", "Nouvelle version d'app disponible : 9.9.9", 10000)
            verify(telecharger.visible)
            compare(MiseAJourProvider.urlApk, "https://example.org/releases/9.9.9")
            // On the desktop the package's address goes to the browser; the button comes back.
            mouseClick(telecharger)
            tryCompare(MiseAJourProvider.etatTelechargement, "statut", EtatChargement.Pret)
            verify(telecharger.enabled)
            // Each operation reports through its one result: the download's value says the
            // system did not take the package (its address went to the browser).
            let telechargement = null
            MiseAJourProvider.telecharger().then(r => telechargement = r)
            tryVerify(() => telechargement !== null)
            verify(telechargement.ok)
            compare(telechargement.valeur, false)
            // The offer's download here ends in the browser too: nothing is left to install.
            let depuisOffre = null
            MiseAJourProvider.telechargerDepuisOffre(MiseAJourProvider.urlApk).then(r => depuisOffre = r)
            tryVerify(() => depuisOffre !== null)
            verify(depuisOffre.ok)
            compare(depuisOffre.valeur, false)
            // A check asked for while one runs is refused; the running one gives its kind.
            let premiere = null
            let seconde = null
            MiseAJourProvider.verifier().then(r => premiere = r)
            verify(!verifier.enabled)
            MiseAJourProvider.verifier().then(r => seconde = r)
            tryVerify(() => seconde !== null)
            verify(!seconde.ok)
            compare(seconde.message, "Une vérification des mises à jour est déjà en cours.")
            tryVerify(() => premiere !== null, 10000)
            verify(premiere.ok)
            compare(premiere.valeur, MiseAJourProvider.NouvelleApp)
            verify(verifier.enabled)
            verify(telecharger.visible)
            LocaleProvider.definir("en")
            tryCompare(message, "text", "New app version available: 9.9.9")
        }
    }
}
