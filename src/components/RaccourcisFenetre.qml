pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The window's desktop keys: back from a pushed screen, the tabs, search, go to a passage
// (Ctrl+L), settings, the reading text size, full screen, quit, and F1 for the list of them all
// (RaccourcisClavierSheet). The reading screen adds its own keys for the open chapter.
Item {
    id: raccourcis

    property ApplicationWindow fenetre
    property StackView navigateur

    readonly property var ecranPrincipal: navigateur ? navigateur.get(0, StackView.DontLoad) : null
    // Back from the screen on top: its own back step first (a pushed reading screen goes
    // back from a chapter to its book), else it is popped.
    function retour() {
        if (!navigateur || navigateur.depth < 2 || navigateur.busy)
            return
        const haut = navigateur.currentItem
        if (haut && typeof haut.retour === "function")
            haut.retour()
        else
            navigateur.pop()
    }

    // Shows the tab `index` (0 to 4), popping what was pushed over the tabs.
    function allerAOnglet(index: int) {
        if (!navigateur || !ecranPrincipal)
            return
        if (navigateur.depth > 1)
            navigateur.pop(null, StackView.Immediate)
        ecranPrincipal.ongletSelectionne = index
    }

    function ouvrirRecherche() {
        allerAOnglet(3)
        const onglets = ecranPrincipal ? ecranPrincipal.ongletRecherche : null
        if (onglets)
            onglets.focaliserChamp()
    }

    function changerTaille(pas: real) {
        LecturePrefsProvider.setTaillePolice(LecturePrefsProvider.taillePolice + pas)
    }

    property var feuille: null
    function montrerRaccourcis() {
        if (!feuille) {
            const composant = Qt.createComponent(Ecrans.feuilleRaccourcis)
            feuille = composant.createObject(fenetre.contentItem, { objectName: "raccourcisClavier" })
            if (!feuille) {
                console.warn("The keyboard shortcuts sheet could not be made:", composant.errorString())
                return
            }
        }
        feuille.open()
    }

    // "Go to…" over whatever is shown; the passage opens in the reading screen on top, else in
    // the reading tab.
    property var dialogueAllerA: null
    function allerA() {
        if (!dialogueAllerA) {
            const composant = Qt.createComponent(Ecrans.allerA)
            dialogueAllerA = composant.createObject(fenetre.contentItem, { objectName: "dialogueAllerA" })
            if (!dialogueAllerA) {
                console.warn("The go-to field could not be made:", composant.errorString())
                return
            }
            dialogueAllerA.passageOuvert.connect(() => {
                const haut = navigateur.depth > 1 ? navigateur.currentItem : null
                if (!haut || typeof haut.ouvrirAllerA !== "function")
                    raccourcis.allerAOnglet(1)
            })
        }
        dialogueAllerA.ouvrirVide()
    }

    // Alt+Left is a window shortcut; Escape and Backspace reach `retourClavier` from the
    // navigator only when no pop-up, text field or reading screen took them first.
    Shortcut {
        sequence: "Alt+Left"
        enabled: raccourcis.navigateur !== null && raccourcis.navigateur.depth > 1
        onActivated: raccourcis.retour()
    }
    Shortcut {
        sequence: "Ctrl+1"
        onActivated: raccourcis.allerAOnglet(0)
    }
    Shortcut {
        sequence: "Ctrl+2"
        onActivated: raccourcis.allerAOnglet(1)
    }
    Shortcut {
        sequence: "Ctrl+3"
        onActivated: raccourcis.allerAOnglet(2)
    }
    Shortcut {
        sequence: "Ctrl+4"
        onActivated: raccourcis.allerAOnglet(3)
    }
    Shortcut {
        sequence: "Ctrl+5"
        onActivated: raccourcis.allerAOnglet(4)
    }
    Shortcut {
        sequence: "Ctrl+F"
        onActivated: raccourcis.ouvrirRecherche()
    }
    Shortcut {
        sequence: "Ctrl+L"
        onActivated: raccourcis.allerA()
    }
    Shortcut {
        sequence: "Ctrl+,"
        onActivated: raccourcis.allerAOnglet(4)
    }
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }
    Shortcut {
        sequences: ["Ctrl++", "Ctrl+="]
        onActivated: raccourcis.changerTaille(1)
    }
    Shortcut {
        sequence: "Ctrl+-"
        onActivated: raccourcis.changerTaille(-1)
    }
    Shortcut {
        sequence: "Ctrl+0"
        // The reading text's own size: the large body style.
        onActivated: LecturePrefsProvider.setTaillePolice(AppTheme.actuel.tailleCorpsLarge)
    }
    Shortcut {
        sequence: "F11"
        onActivated: {
            if (raccourcis.fenetre.visibility === Window.FullScreen)
                raccourcis.fenetre.showNormal()
            else
                raccourcis.fenetre.showFullScreen()
        }
    }
    Shortcut {
        sequence: "F1"
        onActivated: raccourcis.montrerRaccourcis()
    }
}
