pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// A framed date field: its label, the date and a calendar icon; a click or Space anywhere
// on it asks for the date picker.
AbstractButton {
    id: champ

    property string libelle
    property string texte

    signal choisir()

    focusPolicy: Qt.TabFocus
    implicitHeight: 64
    padding: 12
    Accessible.name: qsTr("%1 : %2").arg(libelle).arg(texte)
    onClicked: choisir()

    background: Rectangle {
        radius: 8
        color: "transparent"
        border.width: champ.activeFocus ? 2 : 1
        border.color: champ.activeFocus ? AppTheme.actuel.primaire : AppTheme.actuel.separateur
    }

    contentItem: RowLayout {
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: champ.libelle
                color: AppTheme.actuel.texteSecondaire
                font.pixelSize: 12
            }
            Label {
                objectName: "texteDate"
                text: champ.texte
                color: AppTheme.actuel.texte
            }
        }
        Icone {
            nom: "event"
            color: AppTheme.actuel.texteSecondaire
        }
    }
}
