import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

Item {
    id: racine
    width: 420
    height: 780

    Component {
        id: fabrique
        MainNavigationScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        id: cas
        name: "MainNavigationScreen"
        when: windowShown

        property MainNavigationScreen ecran: null

        function init() {
            LocaleProvider.definir("fr")
            ThemeProvider.definir(false)
            ecran = createTemporaryObject(fabrique, racine)
            verify(ecran)
        }

        function onglet(index) {
            return findChild(ecran, "onglet" + index)
        }

        function ecranDOnglet(index) {
            return findChild(ecran, "onglets").children[index]
        }

        // Every screen and piece the window opens by address is found and compiles: a
        // wrong path would otherwise show only when a reader first opens it.
        function test_chaqueAdresseDEcranSOuvre() {
            verify(Ecrans.toutes.length >= 15)
            for (const adresse of Ecrans.toutes) {
                const composant = Qt.createComponent(adresse)
                compare(composant.status, Component.Ready, adresse + " " + composant.errorString())
            }
        }

        function test_libelles_data() {
            return [
                { tag: "fr", langue: "fr", libelles: ["Accueil", "Lecture", "Plans", "Recherche", "Paramètres"] },
                { tag: "en", langue: "en", libelles: ["Home", "Read", "Plans", "Search", "Settings"] }
            ]
        }

        function test_libelles(data) {
            LocaleProvider.definir(data.langue)
            for (let i = 0; i < 5; ++i)
                compare(onglet(i).text, data.libelles[i], "tab " + i)
        }

        function test_choisirUnOnglet() {
            compare(ecran.ongletSelectionne, 0)
            for (const index of [2, 4, 0, 3, 1]) {
                mouseClick(onglet(index))
                compare(ecran.ongletSelectionne, index)
                for (let i = 0; i < 5; ++i) {
                    compare(ecranDOnglet(i).visible, i === index, "screen " + i)
                    compare(onglet(i).selectionne, i === index, "tab " + i)
                }
            }
        }

        // Theme and language change in place: the same five screens, the same tab.
        function test_ongletsGardesAuChangementDeThemeEtDeLangue() {
            const ecrans = []
            for (let i = 0; i < 5; ++i)
                ecrans.push(ecranDOnglet(i))
            mouseClick(onglet(3))

            ThemeProvider.basculer()
            LocaleProvider.definir("en")
            compare(AppTheme.actuel, AppTheme.themeSombre)
            compare(ecran.ongletSelectionne, 3)
            for (let i = 0; i < 5; ++i)
                verify(ecranDOnglet(i) === ecrans[i], "screen " + i + " was rebuilt")
            compare(onglet(3).text, "Search")
            compare(findChild(ecrans[3], "titre").text, "Search")
            verify(ecrans[3].visible)

            LocaleProvider.definir("fr")
            ThemeProvider.basculer()
            compare(ecran.ongletSelectionne, 3)
            compare(findChild(ecrans[3], "titre").text, "Recherche")
        }

        function test_menuDeChaqueOngletOuvreLeTiroir_data() {
            return [0, 1, 2, 3, 4].map(i => ({ tag: "tab " + i, index: i }))
        }

        function test_menuDeChaqueOngletOuvreLeTiroir(data) {
            mouseClick(onglet(data.index))
            const bouton = findChild(ecranDOnglet(data.index), "boutonMenu")
            verify(bouton && bouton.visible)
            mouseClick(bouton)
            tryCompare(ecran.tiroir, "opened", true)
            verify(findChild(ecran.tiroir.contentItem, "enteteTiroir").visible)
            ecran.tiroir.close()
            tryCompare(ecran.tiroir, "visible", false)
            compare(ecran.ongletSelectionne, data.index)
        }
    }
}
