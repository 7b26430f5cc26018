import QtQuick
import QtQuick.Controls.Material
import QtTest
import Sefalu

// The Bible-language block of the settings tab, wired to the app's state: a download from
// the selector makes the new language the one read.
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
            const liste = findChild(selecteur, "liste")
            // Laid out: the row, a divider, then the list.
            tryVerify(() => liste.visible && selecteur.height === selecteur.hauteurLigne + 1 + liste.implicitHeight)
        }

        // The languages to download are at the end of the list: scrolls down to them.
        function versLaFin(selecteur) {
            const liste = findChild(selecteur, "liste")
            liste.contentY = Math.max(0, liste.contentHeight - liste.height)
        }

        function test_blocLangueBiblique() {
            const selecteur = findChild(ecran, "selecteurLangueBiblique")
            const autres = findChild(ecran, "autresBibles")
            tryCompare(LanguesBibliqueProvider, "chargement", false, 10000)
            tryVerify(() => LanguesBibliqueProvider.languesTelechargeables.length === 2, 10000)
            verify(autres.visible)
            compare(findChild(selecteur, "libelleCourant").text, "FR")

            // Choosing an installed language reads it.
            ouvrir(selecteur)
            mouseClick(findChild(selecteur, "installee_en"))
            verify(!selecteur.ouvert)
            tryCompare(BibleProvider, "langue", "en", 10000)
            compare(findChild(selecteur, "libelleCourant").text, "EN")

            // A failed download says so and changes nothing.
            ouvrir(selecteur)
            versLaFin(selecteur)
            mouseClick(findChild(selecteur, "telechargeable_err"))
            verify(selecteur.ouvert)
            const message = findChild(ecran, "message")
            tryVerify(() => message.affiche, 10000)
            compare(findChild(message, "texteMessage").text, "Échec du téléchargement de \"Errien\". Réessaie plus tard.")
            compare(BibleProvider.langue, "en")

            // A downloaded language becomes the one read.
            mouseClick(findChild(selecteur, "telechargeable_xyz"))
            tryCompare(BibleProvider, "langue", "xyz", 10000)
            tryCompare(findChild(selecteur, "libelleCourant"), "text", "XYZ")
            verify(LanguesBibliqueProvider.languesInstallees.some(l => l.code === "xyz"))
            // One language is still offered.
            verify(autres.visible)
        }
    }
}
