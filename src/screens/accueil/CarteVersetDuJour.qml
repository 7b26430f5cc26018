pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The verse of the day in white on the brand colour, or on the daily picture darkened so
// the text stays readable. A white progress ring until the verse is in; a day without a
// verse in this Bible and a failed read say so in its place.
Rectangle {
    id: carte

    // The daily picture's file, or empty.
    property string cheminImage
    readonly property var verset: BibleProvider.versetDuJour

    signal copieDemandee()
    signal partageDemande()

    radius: 12
    color: AppTheme.actuel.primaire
    implicitHeight: Math.max(contenu.implicitHeight + 40, 160)

    ImageArrondie {
        objectName: "imageDuJour"
        anchors.fill: parent
        chemin: carte.cheminImage
        rayon: carte.radius
        voile: AppTheme.actuel.voileImage
    }

    VueEtatChargement {
        objectName: "etatVerset"
        anchors.fill: parent
        anchors.margins: 20
        etat: BibleProvider.etatVersetDuJour
        couleurTexte: "white"
        texteVide: qsTr("Pas de verset du jour dans cette Bible aujourd'hui.")
        Material.accent: "white"
    }

    ColumnLayout {
        id: contenu
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        visible: !!carte.verset && BibleProvider.etatVersetDuJour.statut === EtatChargement.Pret
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: qsTr("Verset du jour")
            color: AppTheme.actuel.texteSurImageSecondaire
            font.pixelSize: 13
        }
        Label {
            objectName: "texteVerset"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: carte.verset ? carte.verset.texte : ""
            color: AppTheme.actuel.texteSurImage
            font.pixelSize: 17
            lineHeight: 1.4
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "referenceVerset"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: carte.verset ? carte.verset.reference : ""
            color: AppTheme.actuel.texteSurImageSecondaire
            font.bold: true
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 0

            BoutonCarte {
                objectName: "copier"
                icone: "content_copy"
                infobulle: qsTr("Copier")
                onClicked: carte.copieDemandee()
            }
            BoutonCarte {
                objectName: "partager"
                icone: "share"
                infobulle: qsTr("Partager")
                onClicked: carte.partageDemande()
            }
            BoutonCarte {
                objectName: "favori"
                icone: "favorite"
                contour: !BibleProvider.versetDuJourFavori
                infobulle: BibleProvider.versetDuJourFavori ? qsTr("Retirer des favoris") : qsTr("Ajouter aux favoris")
                onClicked: BibleProvider.basculerFavoriVersetDuJour()
            }
        }
    }

    component BoutonCarte: ToolButton {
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
            implicitWidth: 20
            implicitHeight: 20
            Icone {
                anchors.centerIn: parent
                nom: bouton.icone
                contour: bouton.contour
                taille: 20
                color: AppTheme.actuel.texteSurImageSecondaire
            }
        }
    }
}
