import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The layout at a phone's width, a small desktop window and a large one: bottom bar or
// rail, the readable column, the chapter tiles and the reading line.
Item {
    id: racine
    width: 1400
    height: 900

    Component {
        id: fabriqueEcran
        MainNavigationScreen {}
    }
    Component {
        id: fabriqueTuiles
        SelecteurChapitres {
            nbChapitres: 150
        }
    }
    Component {
        id: fabriqueChapitre
        AfficheChapitre {}
    }

    TestCase {
        name: "Disposition"
        when: windowShown

        function init() {
            LocaleProvider.definir("fr")
            ThemeProvider.definir(false)
        }

        function test_barreOuRail_data() {
            return [
                { tag: "420", largeur: 420, rail: false },
                { tag: "900", largeur: 900, rail: true },
                { tag: "1400", largeur: 1400, rail: true }
            ]
        }

        function test_barreOuRail(donnees) {
            const ecran = createTemporaryObject(fabriqueEcran, racine, { width: donnees.largeur, height: 850 })
            verify(ecran)
            const barre = findChild(ecran, "barreNavigation")
            const onglets = findChild(ecran, "onglets")
            tryCompare(ecran, "ongletsPrets", true)
            compare(barre.rail, donnees.rail)
            if (donnees.rail) {
                compare(barre.x, 0)
                compare(barre.height, ecran.height)
                verify(barre.width <= 96)
                compare(onglets.x, barre.width)
                compare(onglets.width, ecran.width - barre.width)
            } else {
                compare(barre.width, ecran.width)
                compare(barre.y + barre.height, ecran.height)
                compare(onglets.height, ecran.height - barre.height)
            }
            // Five destinations, none overlapping another, each label whole.
            let precedent = null
            for (let i = 0; i < 5; ++i) {
                const bouton = findChild(barre, "onglet" + i)
                verify(bouton.width >= 64, "tab " + i + " is " + bouton.width + " wide")
                if (precedent) {
                    if (donnees.rail)
                        verify(bouton.y >= precedent.y + precedent.height)
                    else
                        verify(bouton.x >= precedent.x + precedent.width)
                }
                precedent = bouton
            }
            // Clicking a destination switches tabs, along the bar as down the rail.
            mouseClick(findChild(barre, "onglet2"))
            compare(ecran.ongletSelectionne, 2)
            compare(onglets.currentIndex, 2)
        }

        // Lists, cards and forms stand in a centred column of at most 720 px; the home
        // screen in two such columns from the two-column width on.
        function test_colonneLisible_data() {
            return [
                { tag: "420", largeur: 420 },
                { tag: "900", largeur: 900 },
                { tag: "1400", largeur: 1400 },
                { tag: "1600", largeur: 1600 }
            ]
        }

        function test_colonneLisible(donnees) {
            const ecran = createTemporaryObject(fabriqueEcran, racine, { width: donnees.largeur, height: 850 })
            tryCompare(ecran, "ongletsPrets", true)
            const page = findChild(findChild(ecran, "accueil"), "page")
            verify(page)
            const disponible = findChild(ecran, "onglets").width
            compare(page.width, disponible >= AppTheme.largeurDeuxColonnes ? AppTheme.largeurLisibleDouble(disponible)
                                                                           : AppTheme.largeurLisible(disponible))
            const centre = page.mapToItem(ecran, page.width / 2, 0).x
            const centreOnglets = findChild(ecran, "onglets").x + disponible / 2
            verify(Math.abs(centre - centreOnglets) <= 1)
        }

        // Five tiles a row on a phone as before; from a desktop width, tiles of a fixed
        // comfortable size, enough of them a row for a whole book of 150 chapters.
        function test_tuiles_data() {
            return [
                { tag: "420", largeur: 420, colonnes: 5 },
                { tag: "900", largeur: 812, colonnes: -1 },
                { tag: "1400", largeur: 1312, colonnes: -1 }
            ]
        }

        function test_tuiles(donnees) {
            const grille = createTemporaryObject(fabriqueTuiles, racine, { width: donnees.largeur, height: 760 })
            if (donnees.colonnes > 0) {
                compare(grille.colonnes, donnees.colonnes)
                return
            }
            const tuile = grille.cellWidth - grille.ecart
            verify(tuile >= 56 && tuile <= 64, "tile " + tuile)
            const rangees = Math.ceil(150 / grille.colonnes)
            verify(rangees * grille.cellHeight <= 760 * 1.05 || donnees.largeur < 1000,
                   rangees + " rows of " + grille.cellHeight)
            // The block of tiles is centred.
            verify(Math.abs(grille.leftMargin - grille.rightMargin) <= 1)
        }

        // The reading line: the whole width on a phone, about 70 characters on a desktop.
        function test_ligneDeLecture_data() {
            return [
                { tag: "420", largeur: 420 - 0, large: false },
                { tag: "900", largeur: 812, large: true },
                { tag: "1400", largeur: 1312, large: true }
            ]
        }

        function test_ligneDeLecture(donnees) {
            const affiche = createTemporaryObject(fabriqueChapitre, racine, { width: donnees.largeur, height: 700 })
            const metriques = Qt.createQmlObject("import QtQuick; FontMetrics {}", affiche)
            metriques.font = affiche.policeVerset
            const caracteres = (affiche.largeurLigne - 16) / metriques.averageCharacterWidth
            if (!donnees.large) {
                compare(affiche.largeurLigne, donnees.largeur - 24)
            } else {
                verify(caracteres >= 60 && caracteres <= 75, caracteres + " characters a line")
            }
        }
    }
}
