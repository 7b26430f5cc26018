pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The one focus ring of the window: it follows the control that took the keyboard focus
// from the keyboard (Tab, Backtab, a shortcut) and frames it in two colours, the theme's
// ring inside a contrasting halo, so that it shows on the page, on cards and on the brand
// colour alike. Mouse focus and text fields (which draw their own caret and outline) get
// no ring. It lives on the overlay, above pop-ups, and follows the control as it scrolls.
Item {
    id: anneau

    // The window whose focus it shows.
    required property Window fenetreSuivie
    // The control framed, or null.
    readonly property Item cible: {
        const item = fenetreSuivie ? fenetreSuivie.activeFocusItem : null
        return item && item.visualFocus === true ? item : null
    }
    readonly property real epaisseur: 2

    objectName: "anneauFocus"
    z: 1000000
    enabled: false
    visible: cible !== null && largeurVisible > 0 && hauteurVisible > 0
    opacity: 1

    property real largeurVisible: 0
    property real hauteurVisible: 0
    width: largeurVisible
    height: hauteurVisible

    // The control's rectangle in the ring's parent, cut by the views that clip it (a
    // control scrolled out of its list shows no ring over the title bar).
    function suivre() {
        const item = anneau.cible
        if (!item || !anneau.parent || !item.visible) {
            largeurVisible = 0
            hauteurVisible = 0
            return
        }
        const marge = anneau.epaisseur * 2
        let r = item.mapToItem(anneau.parent, -marge, -marge, item.width + 2 * marge, item.height + 2 * marge)
        let gauche = r.x, haut = r.y, droite = r.x + r.width, bas = r.y + r.height
        for (let p = item.parent; p; p = p.parent) {
            if (!p.clip)
                continue
            const c = p.mapToItem(anneau.parent, 0, 0, p.width, p.height)
            gauche = Math.max(gauche, c.x)
            haut = Math.max(haut, c.y)
            droite = Math.min(droite, c.x + c.width)
            bas = Math.min(bas, c.y + c.height)
        }
        // Within the window.
        gauche = Math.max(gauche, 0)
        haut = Math.max(haut, 0)
        droite = Math.min(droite, anneau.parent.width)
        bas = Math.min(bas, anneau.parent.height)
        anneau.x = gauche
        anneau.y = haut
        largeurVisible = Math.max(0, droite - gauche)
        hauteurVisible = Math.max(0, bas - haut)
    }

    onCibleChanged: suivre()
    Connections {
        target: anneau.fenetreSuivie
        enabled: anneau.cible !== null
        // Once per frame while a control is framed: it follows scrolling and layout.
        function onAfterAnimating() {
            anneau.suivre()
        }
    }

    // The rounding of the control's own background, if it has one.
    readonly property real rayonCible: cible && cible.background && cible.background.radius !== undefined
                                       ? cible.background.radius : 4

    Rectangle {
        objectName: "haloFocus"
        anchors.fill: parent
        radius: anneau.rayonCible + 2 * anneau.epaisseur
        color: "transparent"
        border.width: anneau.epaisseur
        border.color: AppTheme.actuel.haloFocus
    }
    Rectangle {
        objectName: "traitFocus"
        anchors.fill: parent
        anchors.margins: anneau.epaisseur
        radius: anneau.rayonCible + anneau.epaisseur
        color: "transparent"
        border.width: anneau.epaisseur
        border.color: AppTheme.actuel.anneauFocus
    }
}
