pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The title bar while verses are selected: a close button, their number, highlight,
// favorite, copy and share.
ToolBar {
    id: barre

    property int nombre: 0

    signal fermer()
    signal copier()
    signal partager()
    signal surligner()
    signal basculerFavori()
    // The chapter's audio from the first selected verse.
    signal ecouter()
    // Every selected verse is a favorite: the heart is full and removes them.
    property bool favoris: false
    // A second Bible is shown beside the first: "Copy both" copies the verses of both.
    property bool lesDeux: false
    signal copierLesDeux()

    component BoutonIcone: ToolButton {
        id: bouton
        focusPolicy: Qt.TabFocus
        property string icone
        property bool contour: false
        property string infobulle
        Accessible.name: infobulle
        Infobulle {
            text: bouton.infobulle
        }
        contentItem: Item {
            implicitWidth: 24
            implicitHeight: 24
            Icone {
                anchors.centerIn: parent
                nom: bouton.icone
                contour: bouton.contour
                color: AppTheme.actuel.barreTitreTexte
            }
        }
    }

    Material.foreground: AppTheme.actuel.barreTitreTexte
    implicitHeight: 56

    background: Rectangle {
        color: AppTheme.actuel.barreTitre
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        BoutonIcone {
            objectName: "boutonFermerSelection"
            icone: "close"
            infobulle: qsTr("Annuler la sélection")
            onClicked: barre.fermer()
        }
        Label {
            objectName: "nombreSelection"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            text: barre.nombre
            color: AppTheme.actuel.barreTitreTexte
            font.pixelSize: 20
            font.weight: Font.Medium
        }
        BoutonIcone {
            objectName: "boutonSurligner"
            icone: "format_color_fill"
            infobulle: qsTr("Surligner")
            onClicked: barre.surligner()
        }
        BoutonIcone {
            objectName: "boutonFavori"
            icone: "favorite"
            contour: !barre.favoris
            infobulle: barre.favoris ? qsTr("Retirer des favoris") : qsTr("Ajouter aux favoris")
            onClicked: barre.basculerFavori()
        }
        BoutonIcone {
            objectName: "boutonEcouterIci"
            icone: "headphones"
            infobulle: qsTr("Écouter à partir d'ici")
            onClicked: barre.ecouter()
        }
        BoutonIcone {
            objectName: "boutonCopier"
            icone: "content_copy"
            infobulle: qsTr("Copier")
            onClicked: barre.copier()
        }
        ToolButton {
            objectName: "boutonCopierLesDeux"
            visible: barre.lesDeux
            focusPolicy: Qt.TabFocus
            text: qsTr("Copier les deux")
            font.bold: true
            Material.foreground: AppTheme.actuel.barreTitreTexte
            onClicked: barre.copierLesDeux()
        }
        BoutonIcone {
            objectName: "boutonPartager"
            icone: "share"
            infobulle: qsTr("Partager")
            onClicked: barre.partager()
        }
    }
}
