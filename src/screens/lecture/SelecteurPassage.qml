pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Sefalu

// The book and chapter picker the reading bar's title opens over the text (PanneauPassage
// in a pop-up). Choosing a chapter opens it and closes the picker; Escape closes it.
Popup {
    id: selecteur

    // The screen it covers.
    property Item zone: null

    parent: Overlay.overlay
    // Placed over the screen when it opens: a mapping is no binding, and the screen moves when
    // the window's rail comes or goes.
    function _placer() {
        const origine = zone && parent ? zone.mapToItem(parent, 0, 0) : Qt.point(0, 0)
        x = origine.x + (zone ? Math.round((zone.width - width) / 2) : 0)
        y = origine.y + 8
    }
    width: zone ? Math.min(zone.width - 16, 720) : 400
    height: zone ? Math.min(zone.height - 16, 640) : 500
    modal: true
    focus: true
    padding: 12
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: VoileModal {}
    onAboutToShow: {
        _placer()
        contenu.recommencer()
    }
    onOpened: contenu.recommencer()

    background: Rectangle {
        color: AppTheme.actuel.surface
        radius: 12
    }

    contentItem: PanneauPassage {
        id: contenu
        objectName: "panneauPassage"
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Choisir un livre et un chapitre")
        onChapitreChoisi: (livre, chapitre) => {
            BibleProvider.chargerChapitre(livre, chapitre)
            selecteur.close()
        }
    }
}
