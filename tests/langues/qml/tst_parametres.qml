import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The Bible-language block of the settings tab, wired to the app's state: a download from
// the selector makes the new language the one read, and it shows in the selector's list.
Item {
    id: racine
    width: 420
    height: 780

    ParametresScreen {
        id: ecran
        anchors.fill: parent
    }

    TestCase {
        name: "ParametresLangueBiblique"
        when: windowShown

        function ouvrir(selecteur) {
            if (!selecteur.ouvert)
                mouseClick(findChild(selecteur, "ligneCourante"))
            tryVerify(() => findChild(selecteur, "listePopup").opened)
        }

        // Scrolls the list down to `ligne` (the languages to download are at its end).
        function montrer(selecteur, ligne) {
            const liste = findChild(selecteur, "liste")
            liste.contentY = Math.max(0, Math.min(liste.contentHeight - liste.height, ligne.y))
        }

        function enVue(selecteur, ligne) {
            const liste = findChild(selecteur, "liste")
            const haut = ligne.mapToItem(liste, 0, 0).y
            return haut >= 0 && haut + ligne.height <= liste.height + 0.5
        }

        function test_blocLangueBiblique() {
            const selecteur = findChild(ecran, "selecteurLangueBiblique")
            const autres = findChild(ecran, "autresBibles")
            tryCompare(LanguesBibliqueProvider.etat, "statut", EtatChargement.Pret, 10000)
            tryCompare(LanguesBibliqueProvider.telechargeables, "count", 3, 10000)
            verify(autres.visible)
            compare(findChild(selecteur, "libelleCourant").text, "FR")

            // Choosing an installed language reads it.
            ouvrir(selecteur)
            mouseClick(findChild(findChild(selecteur, "liste"), "installee_en"))
            tryVerify(() => !selecteur.ouvert)
            tryCompare(BibleProvider, "langue", "en", 10000)
            compare(findChild(selecteur, "libelleCourant").text, "EN")

            // A failed download says so and changes nothing.
            ouvrir(selecteur)
            const err = findChild(findChild(selecteur, "liste"), "telechargeable_err")
            montrer(selecteur, err)
            mouseClick(err)
            verify(selecteur.ouvert)
            const message = findChild(ecran, "message")
            tryVerify(() => message.affiche, 10000)
            compare(findChild(message, "texteMessage").text,
                    "Échec du téléchargement de \"Errien\". Le serveur n'a pas pu répondre. Réessayez plus tard.")
            compare(BibleProvider.langue, "en")

            // A downloaded language becomes the one read, and the list shows it ticked,
            // past the five shipped languages.
            const xyz = findChild(findChild(selecteur, "liste"), "telechargeable_xyz")
            montrer(selecteur, xyz)
            mouseClick(xyz)
            tryCompare(BibleProvider, "langue", "xyz", 10000)
            tryCompare(findChild(selecteur, "libelleCourant"), "text", "XYZ")
            verify(LanguesBibliqueProvider.languesInstallees.some(l => l.code === "xyz"))
            if (selecteur.ouvert)
                mouseClick(findChild(selecteur, "ligneCourante"))
            tryVerify(() => !selecteur.ouvert)
            ouvrir(selecteur)
            const ligne = findChild(findChild(selecteur, "liste"), "installee_xyz")
            verify(ligne)
            verify(enVue(selecteur, ligne), "the downloaded language is out of sight")
            verify(findChild(ligne, "coche").visible)
            compare(findChild(ligne, "libelle").text, "Xyzien")
            mouseClick(racine, 200, 760)
            tryVerify(() => !selecteur.ouvert)
            // Other languages are still offered.
            verify(autres.visible)
        }
    }
}
