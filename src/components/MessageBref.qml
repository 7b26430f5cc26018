pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// A brief message at the bottom of the screen that goes away by itself after a few seconds.
// Place it in the screen; `afficher` shows a text, replacing the one shown.
Rectangle {
    id: message

    property string texte
    property int duree: 4000
    readonly property bool affiche: opacity > 0

    function afficher(nouveauTexte: string) {
        texte = nouveauTexte
        state = "visible"
        minuterie.restart()
    }

    function masquer() {
        state = ""
        minuterie.stop()
    }

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.margins: 12
    z: 100
    height: etiquette.implicitHeight + 28
    radius: 8
    color: AppTheme.actuel.sombre ? "#E6E1D8" : "#323232"
    opacity: 0
    visible: opacity > 0

    Accessible.role: Accessible.AlertMessage
    Accessible.name: texte

    Label {
        id: etiquette
        objectName: "texteMessage"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: message.texte
        color: AppTheme.actuel.sombre ? "#1E1E1E" : "#F2F2F2"
        font.pixelSize: 14
    }

    // A tap dismisses it.
    MouseArea {
        anchors.fill: parent
        onClicked: message.masquer()
    }

    Timer {
        id: minuterie
        interval: message.duree
        onTriggered: message.masquer()
    }

    states: State {
        name: "visible"
        PropertyChanges { message.opacity: 1 }
    }
    transitions: Transition {
        NumberAnimation { property: "opacity"; duration: 150 }
    }
}
