import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The collapsible Bible-language selector, fed with list models of plain data.
Item {
    id: racine
    width: 420
    height: 780

    readonly property var fr: ({ code: "fr", label: "FR", nom: "Français", seulementNt: false })
    readonly property var en: ({ code: "en", label: "EN", nom: "English", seulementNt: false })
    readonly property var bas: ({ code: "bas", label: "Bassa", nom: "Bassa", seulementNt: false })
    readonly property var fub: ({ code: "fub", label: "Fulfulde", nom: "Fulfulde", seulementNt: false })
    readonly property var bbj: ({ code: "bbj", label: "Ghomala'", nom: "Ghomala'", seulementNt: true })
    readonly property var es: ({ code: "es", label: "ES", nom: "Español", seulementNt: false })
    readonly property var xyz: ({ code: "xyz", label: "XYZ", nom: "Xyzien", seulementNt: true, tailleMb: 12.6 })
    readonly property var abc: ({ code: "abc", label: "Abc", nom: "Abc", seulementNt: false, tailleMb: 3 })
    readonly property var sansTaille: ({ code: "st", label: "ST", nom: "St", seulementNt: true })

    Component {
        id: fabrique
        SelecteurLangueBiblique {
            x: 16
            y: 100
            width: 388
        }
    }

    Component {
        id: fabriqueModele
        ListModel {}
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

        // A list model with the roles of the app's language lists; -1 for an unknown size.
        function modele(langues, parent) {
            const liste = fabriqueModele.createObject(parent)
            liste.append({ code: "", label: "", nom: "", seulementNt: false, tailleMb: -1, enCours: false, progres: -1 })
            liste.remove(0)
            for (const langue of langues)
                liste.append(Object.assign({ tailleMb: -1, enCours: false, progres: -1 }, langue))
            return liste
        }

        // A row of the open list, found from the list: the list lives in a pop-up.
        function ligne(selecteur, nom) {
            return findChild(findChild(selecteur, "liste"), nom)
        }

        function creer(code, installees, telechargeables) {
            const selecteur = createTemporaryObject(fabrique, racine, { codeCourant: code })
            verify(selecteur)
            // Owned by the selector, so that they go with it.
            selecteur.installees = modele(installees, selecteur)
            selecteur.telechargeables = modele(telechargeables || [], selecteur)
            selections.clear()
            telechargements.clear()
            selections.target = selecteur
            telechargements.target = selecteur
            return selecteur
        }

        // Opens it with the pointer and waits for the list to stand below the row.
        function ouvrir(selecteur) {
            if (!selecteur.ouvert)
                mouseClick(findChild(selecteur, "ligneCourante"))
            tryVerify(() => findChild(selecteur, "listePopup").opened)
        }

        // Whether `rang` lies wholly inside the visible part of the scrolling list.
        function enVue(selecteur, rang) {
            const liste = findChild(selecteur, "liste")
            const haut = rang.mapToItem(liste, 0, 0).y
            return haut >= 0 && haut + rang.height <= liste.height + 0.5
        }

        function test_fermeParDefaut() {
            const selecteur = creer("en", [fr, en, bbj])
            verify(!selecteur.ouvert)
            compare(findChild(selecteur, "libelleCourant").text, "EN")
            verify(!findChild(selecteur, "listePopup").visible)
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
            const selecteur = creer(data.code, data.installees)
            compare(findChild(selecteur, "libelleCourant").text, data.libelle)
            ouvrir(selecteur)
            for (const langue of data.installees) {
                const rang = ligne(selecteur, "installee_" + langue.code)
                compare(findChild(rang, "coche").visible, langue.code === data.coche, langue.code)
                compare(findChild(rang, "libelle").font.weight, langue.code === data.coche ? Font.DemiBold : Font.Normal)
            }
        }

        // The closed row shows the short label; the list shows each language by its name.
        function test_nomsDansLaListe() {
            const selecteur = creer("fr", [fr, en, fub], [xyz])
            compare(findChild(selecteur, "libelleCourant").text, "FR")
            ouvrir(selecteur)
            compare(findChild(ligne(selecteur, "installee_fr"), "libelle").text, "Français")
            compare(findChild(ligne(selecteur, "installee_en"), "libelle").text, "English")
            compare(findChild(ligne(selecteur, "telechargeable_xyz"), "libelle").text, "Xyzien")
            // A name stays inside its row, clear of the list's right edge.
            const rang = ligne(selecteur, "installee_fub")
            const libelle = findChild(rang, "libelle")
            verify(libelle.mapToItem(rang, libelle.width, 0).x <= rang.width - 12)
        }

        function test_ouvrirEtFermer() {
            const selecteur = creer("fr", [fr, en])
            ouvrir(selecteur)
            tryCompare(findChild(selecteur, "fleche"), "rotation", 180)
            mouseClick(findChild(selecteur, "ligneCourante"))
            tryVerify(() => !selecteur.ouvert)
            tryVerify(() => !findChild(selecteur, "listePopup").visible)
        }

        function test_toucherAilleursFerme() {
            const selecteur = creer("fr", [fr, en])
            ouvrir(selecteur)
            mouseClick(racine, 200, 750)
            tryVerify(() => !selecteur.ouvert)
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
            const selecteur = creer("fr", data.installees, data.telechargeables)
            ouvrir(selecteur)
            const liste = findChild(selecteur, "liste")
            compare(liste.height, data.hauteur)
            compare(liste.contentHeight > liste.height, selecteur.nombreLignes > 5)
        }

        // A sixth installed language (a downloaded one, after the five shipped) is current:
        // the list opens on it, ticked, and shows that it scrolls.
        function test_langueCouranteAuDelaDeCinqLignes() {
            const selecteur = creer("es", [bas, en, fr, fub, bbj, es])
            compare(findChild(selecteur, "libelleCourant").text, "ES")
            ouvrir(selecteur)
            const rang = ligne(selecteur, "installee_es")
            verify(enVue(selecteur, rang), "the current language is out of sight")
            verify(findChild(rang, "coche").visible)
            compare(findChild(rang, "libelle").text, "Español")
            const liste = findChild(selecteur, "liste")
            compare(liste.ScrollBar.vertical.policy, ScrollBar.AlwaysOn)
        }

        // A language installed while the selector lives enters its list, and can be chosen.
        function test_langueInstalleeApparait() {
            const selecteur = creer("es", [fr, en])
            compare(findChild(selecteur, "libelleCourant").text, "FR")
            selecteur.installees.append(Object.assign({ tailleMb: -1, enCours: false, progres: -1 }, es))
            compare(findChild(selecteur, "libelleCourant").text, "ES")
            ouvrir(selecteur)
            verify(findChild(ligne(selecteur, "installee_es"), "coche").visible)
        }

        function test_choisirUneLangueInstallee() {
            const selecteur = creer("fr", [fr, en, bbj])
            ouvrir(selecteur)
            mouseClick(ligne(selecteur, "installee_en"))
            compare(selections.count, 1)
            compare(selections.signalArguments[0][0], "en")
            tryVerify(() => !selecteur.ouvert)
        }

        function test_lignesATelecharger() {
            const selecteur = creer("fr", [fr], [xyz, abc, sansTaille])
            ouvrir(selecteur)
            compare(findChild(ligne(selecteur, "telechargeable_xyz"), "taille").text, "13 Mo")
            compare(findChild(ligne(selecteur, "telechargeable_abc"), "taille").text, "3 Mo")
            verify(!findChild(ligne(selecteur, "telechargeable_st"), "taille").visible)
        }

        // Tapping a language to download asks for it and leaves the list open; while its
        // download reports progress, a tap does nothing and a ring replaces the icon.
        function test_telecharger() {
            const selecteur = creer("fr", [fr], [xyz, abc])
            ouvrir(selecteur)
            const rang = ligne(selecteur, "telechargeable_xyz")
            mouseClick(rang)
            compare(telechargements.count, 1)
            compare(telechargements.signalArguments[0][0], "xyz")
            verify(selecteur.ouvert)

            selecteur.telechargeables.setProperty(0, "progres", 0.25)
            verify(findChild(rang, "progres").visible)
            compare(findChild(rang, "progres").valeur, 0.25)
            verify(!findChild(rang, "iconeTelechargement").visible)
            mouseClick(rang)
            compare(telechargements.count, 1)
            verify(findChild(ligne(selecteur, "telechargeable_abc"), "iconeTelechargement").visible)
        }
    }
}
