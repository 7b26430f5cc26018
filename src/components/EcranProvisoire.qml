pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// What a main tab shows until its screen is built: a card with its icon and name.
Item {
    id: provisoire

    required property string icone
    required property string titre

    Carte {
        anchors.centerIn: parent
        width: Math.min(provisoire.width - 48, 360)

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 12

            Icone {
                Layout.alignment: Qt.AlignHCenter
                nom: provisoire.icone
                contour: true
                taille: 48
                color: AppTheme.actuel.accent
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: provisoire.titre
                color: AppTheme.actuel.texte
                font.pixelSize: 22
                font.weight: AppTheme.actuel.poidsTitre
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Cet écran arrive bientôt.")
                color: AppTheme.actuel.texteSecondaire
                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                lineHeight: AppTheme.actuel.hauteurLigne
            }
        }
    }
}
