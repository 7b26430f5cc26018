pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// One testament of the book picker: its heading, then one row per book with its number of
// chapters, or an information box when the Bible has none of its books.
// A Column, not a ColumnLayout: the rows are remade when the Bible language changes, often
// while the picker is hidden, and a Qt 6.4 layout shown again just after could still measure
// a removed row (a crash).
Column {
    id: section

    property string titre
    // Livre values of this testament, in canonical order.
    property var livres: []
    property string messageVide

    signal livreChoisi(var livre)

    spacing: 0

    Label {
        objectName: "titreSection"
        width: parent.width
        leftPadding: 16
        rightPadding: 16
        topPadding: 20
        bottomPadding: 8
        text: section.titre
        color: AppTheme.actuel.texte
        font.pixelSize: 22
        font.weight: AppTheme.actuel.poidsTitre
        wrapMode: Text.Wrap
    }

    // The box's top margin.
    Item {
        visible: section.livres.length === 0
        width: 1
        height: 4
    }

    Rectangle {
        objectName: "testamentIndisponible"
        visible: section.livres.length === 0
        x: 16
        width: parent.width - 32
        implicitHeight: ligneMessage.implicitHeight + 24
        radius: 10
        color: Qt.rgba(1.0, 0.757, 0.027, 0.12)   // amber at 12 %

        RowLayout {
            id: ligneMessage
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            Icone {
                Layout.alignment: Qt.AlignTop
                nom: "info"
                taille: 20
                color: "#FFC107"
            }
            Label {
                objectName: "messageIndisponible"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: section.messageVide
                color: AppTheme.actuel.texte
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
    }

    Repeater {
        model: section.livres

        ItemDelegate {
            id: ligne
            focusPolicy: Qt.TabFocus
            required property var modelData

            objectName: "livre_" + modelData.abreviation
            width: section.width
            leftPadding: 16
            rightPadding: 12
            Accessible.name: modelData.nom

            contentItem: RowLayout {
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: ligne.modelData.nom
                        color: AppTheme.actuel.texte
                        font.pixelSize: 16
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "nbChapitres"
                        Layout.fillWidth: true
                        text: qsTr("%n chapitre(s)", "", ligne.modelData.nbChapitres)
                        color: AppTheme.actuel.texteSecondaire
                        font.pixelSize: 13
                    }
                }
                Icone {
                    nom: "chevron_right"
                    color: AppTheme.actuel.texteSecondaire
                }
            }
            onClicked: section.livreChoisi(modelData)
        }
    }
}
