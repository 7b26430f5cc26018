pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// Keeps the verse being heard in view as the audio moves on, unless the reader scrolled the
// text in the last few seconds: the "Follow the audio" button then brings it back at once.
// Placed over the chapter's list, at its bottom.
Item {
    id: suivi

    // The chapter's verse list and the verse being heard (0 for none).
    required property ListView liste
    property int verset: 0

    // The reader scrolled (drag, wheel, keys): following waits this long after the last move.
    readonly property int attenteApresDefilement: 4000
    readonly property bool libre: repos.running

    // The reader's own scroll: from the keys, which move the text without a flick.
    function defilementDuLecteur() {
        repos.restart()
    }

    // Brings the verse being heard into view, as little as needed.
    function ramener() {
        repos.stop()
        suivi._montrer()
    }

    function _montrer() {
        if (verset <= 0 || !liste.model)
            return
        const index = liste.model.indexDuVerset(verset)
        if (index >= 0)
            liste.positionViewAtIndex(index, ListView.Contain)
    }

    // The verse's row, when it is on screen, wholly.
    function _enVue(): bool {
        for (let i = 0; i < liste.contentItem.children.length; ++i) {
            const ligne = liste.contentItem.children[i]
            if (ligne.verset === verset && ligne.visible)
                return ligne.y >= liste.contentY && ligne.y + ligne.height <= liste.contentY + liste.height
        }
        return false
    }

    onVersetChanged: {
        if (verset > 0 && !libre)
            _montrer()
    }

    Timer {
        id: repos
        interval: suivi.attenteApresDefilement
    }

    Connections {
        target: suivi.liste
        function onMovementStarted() {
            repos.restart()
        }
        function onMovementEnded() {
            if (repos.running)
                repos.restart()
        }
    }

    Button {
        id: bouton
        objectName: "boutonSuivreAudio"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        focusPolicy: Qt.TabFocus
        // Shown while following waits and the verse heard is off screen; a binding on the
        // list's position, so that it goes as soon as the verse scrolls back in.
        visible: suivi.libre && suivi.verset > 0 && (suivi.liste.contentY, !suivi._enVue())
        text: qsTr("Suivre l'audio")
        Accessible.name: text
        Material.background: AppTheme.actuel.conteneurPrimaire
        Material.foreground: AppTheme.actuel.surConteneurPrimaire
        onClicked: suivi.ramener()
    }
}
