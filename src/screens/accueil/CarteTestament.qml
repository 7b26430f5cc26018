pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// One testament on the home screen: a large icon over a two-line label, tappable as a whole.
ItemDelegate {
    id: carte
    focusPolicy: Qt.TabFocus

    property string icone
    property string texte

    padding: 20
    Accessible.name: texte.replace("\n", " ")

    background: Rectangle {
        radius: 12
        color: carte.down ? Qt.darker(AppTheme.actuel.carte, 1.05) : AppTheme.actuel.carte
        border.width: 1
        border.color: AppTheme.actuel.separateur
    }

    contentItem: ColumnLayout {
        spacing: 10
        Icone {
            Layout.alignment: Qt.AlignHCenter
            nom: carte.icone
            taille: 32
            color: AppTheme.actuel.primaireSurSurface
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: carte.texte
            color: AppTheme.actuel.texte
            font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
            font.bold: true
        }
    }
}
