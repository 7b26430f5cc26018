import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The collapsible Bible-language selector, fed with plain data.
Item {
    id: racine
    width: 420
    height: 780

    readonly property var fr: ({ code: "fr", label: "FR", nom: "Français", seulementNt: false, installee: true })
    readonly property var en: ({ code: "en", label: "EN", nom: "English", seulementNt: false, installee: true })
    readonly property var bbj: ({ code: "bbj", label: "Ghomala'", nom: "Ghomala'", seulementNt: true, installee: true })
    readonly property var xyz: ({ code: "xyz", label: "XYZ", nom: "Xyzien", seulementNt: true, installee: false, tailleMb: 12.6 })
    readonly property var abc: ({ code: "abc", label: "Abc", nom: "Abc", seulementNt: false, installee: false, tailleMb: 3 })
    readonly property var sansTaille: ({ code: "st", label: "ST", nom: "St", seulementNt: true, installee: false })

    Component {
        id: fabrique
        SelecteurLangueBiblique {
            x: 16
            y: 100
            width: 388
        }
    }

    SignalSpy {
        id: selections
        signalName: "selectionDemandee"
    }

    SignalSpy {
        id: telechargements
        signalName: "telechargementDemande"
    }

    TestCase {
        name: "SelecteurLangueBiblique"
        when: windowShown

        function creer(proprietes) {
            const selecteur = createTemporaryObject(fabrique, racine, proprietes)
            verify(selecteur)
            selections.clear()
            telechargements.clear()
            selections.target = selecteur
            telechargements.target = selecteur
            return selecteur
        }

        // Opens it and waits for the list to take its place below the current row.
        function ouvrir(selecteur) {
            if (!selecteur.ouvert)
                mouseClick(findChild(selecteur, "ligneCourante"))
            verify(selecteur.ouvert)
            const liste = findChild(selecteur, "liste")
            // Laid out: the row, a divider, then the list.
            tryVerify(() => liste.visible && selecteur.height === selecteur.hauteurLigne + 1 + liste.implicitHeight)
        }

        function test_fermeParDefaut() {
            const selecteur = creer({ codeCourant: "en", installees: [fr, en, bbj] })
            verify(!selecteur.ouvert)
            compare(findChild(selecteur, "libelleCourant").text, "EN")
            verify(!findChild(selecteur, "liste").visible)
        }

        // The current entry: the installed language with the current code, else the first
        // installed one (with no check mark anywhere), else a French fallback.
        function test_entreeCourante_data() {
            return [
                { tag: "code installé", code: "bbj", installees: [fr, en, bbj], libelle: "Ghomala'", coche: "bbj" },
                { tag: "code inconnu", code: "zz", installees: [en, bbj], libelle: "EN", coche: "" },
                { tag: "rien d'installé", code: "en", installees: [], libelle: "FR", coche: "" }
            ]
        }

        function test_entreeCourante(data) {
            const selecteur = creer({ codeCourant: data.code, installees: data.installees })
            compare(findChild(selecteur, "libelleCourant").text, data.libelle)
            ouvrir(selecteur)
            for (const langue of data.installees) {
                const ligne = findChild(selecteur, "installee_" + langue.code)
                compare(findChild(ligne, "coche").visible, langue.code === data.coche, langue.code)
                compare(findChild(ligne, "libelle").font.weight, langue.code === data.coche ? Font.DemiBold : Font.Normal)
            }
        }

        function test_ouvrirEtFermer() {
            const selecteur = creer({ codeCourant: "fr", installees: [fr, en] })
            const ligne = findChild(selecteur, "ligneCourante")
            ouvrir(selecteur)
            tryCompare(findChild(selecteur, "fleche"), "rotation", 180)
            mouseClick(ligne)
            verify(!selecteur.ouvert)
        }

        function test_toucherAilleursFerme() {
            const selecteur = creer({ codeCourant: "fr", installees: [fr, en] })
            ouvrir(selecteur)
            mouseClick(racine, 200, 750)
            verify(!selecteur.ouvert)
        }

        // 56 pixels a row, at most five rows; the divider before the downloads counts as one.
        function test_hauteurDeLaListe_data() {
            return [
                { tag: "3 installées + 2 à télécharger", installees: [fr, en, bbj], telechargeables: [xyz, abc], hauteur: 280 },
                { tag: "2 installées", installees: [fr, en], telechargeables: [], hauteur: 112 },
                { tag: "2 installées + 1 à télécharger", installees: [fr, en], telechargeables: [xyz], hauteur: 224 }
            ]
        }

        function test_hauteurDeLaListe(data) {
            const selecteur = creer({ codeCourant: "fr", installees: data.installees, telechargeables: data.telechargeables })
            ouvrir(selecteur)
            const liste = findChild(selecteur, "liste")
            compare(liste.height, data.hauteur)
            compare(liste.contentHeight > liste.height, selecteur.nombreLignes > 5)
        }

        function test_choisirUneLangueInstallee() {
            const selecteur = creer({ codeCourant: "fr", installees: [fr, en, bbj] })
            ouvrir(selecteur)
            mouseClick(findChild(selecteur, "installee_en"))
            compare(selections.count, 1)
            compare(selections.signalArguments[0][0], "en")
            verify(!selecteur.ouvert)
        }

        function test_lignesATelecharger() {
            const selecteur = creer({ codeCourant: "fr", installees: [fr], telechargeables: [xyz, abc, sansTaille] })
            ouvrir(selecteur)
            compare(findChild(findChild(selecteur, "telechargeable_xyz"), "taille").text, "13 Mo")
            compare(findChild(findChild(selecteur, "telechargeable_abc"), "taille").text, "3 Mo")
            verify(!findChild(findChild(selecteur, "telechargeable_st"), "taille").visible)
            compare(findChild(findChild(selecteur, "telechargeable_xyz"), "libelle").text, "XYZ")
        }

        // Tapping a language to download asks for it and leaves the list open; while its
        // download reports progress, a tap does nothing and a ring replaces the icon.
        function test_telecharger() {
            const selecteur = creer({ codeCourant: "fr", installees: [fr], telechargeables: [xyz, abc] })
            ouvrir(selecteur)
            const ligne = findChild(selecteur, "telechargeable_xyz")
            mouseClick(ligne)
            compare(telechargements.count, 1)
            compare(telechargements.signalArguments[0][0].code, "xyz")
            verify(selecteur.ouvert)

            selecteur.progres = { xyz: 0.25 }
            verify(findChild(ligne, "progres").visible)
            compare(findChild(ligne, "progres").valeur, 0.25)
            verify(!findChild(ligne, "iconeTelechargement").visible)
            mouseClick(ligne)
            compare(telechargements.count, 1)
            verify(findChild(findChild(selecteur, "telechargeable_abc"), "iconeTelechargement").visible)
        }
    }
}
