pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The active plan's next chapter, on the gold card: "Lire" opens it, "Marquer comme lu"
// counts it read; a tap elsewhere on the card opens it too.
ItemDelegate {
    id: carte

    // {livreAbreviation, livreNom, chapitre}
    property var chapitre: null

    signal lectureDemandee()
    signal marquageDemande()

    focusPolicy: Qt.NoFocus
    padding: 20
    Accessible.role: Accessible.Button
    Accessible.name: reference.text

    background: Rectangle {
        radius: AppTheme.actuel.rayonCarte
        color: carte.down ? Qt.darker(AppTheme.actuel.secondaire, 1.08) : AppTheme.actuel.secondaire
    }

    contentItem: ColumnLayout {
        spacing: 6

        Label {
            Layout.fillWidth: true
            text: qsTr("Chapitre du jour — appuie pour lire")
            color: "#FFFFFF"
            opacity: 0.9
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        Label {
            id: reference
            objectName: "referenceDuJour"
            Layout.fillWidth: true
            text: carte.chapitre ? carte.chapitre.livreNom + " " + carte.chapitre.chapitre : ""
            color: "#FFFFFF"
            font.pixelSize: 28
            font.bold: true
            elide: Text.ElideRight
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 12

            // Outlined white, with a book.
            Button {
                id: lire
                objectName: "lire"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                focusPolicy: Qt.TabFocus
                flat: true
                //: Button on the chapter of the day: open it in the reader.
                text: qsTr("Lire")
                topInset: 0
                bottomInset: 0
                leftPadding: 8
                rightPadding: 8
                Material.foreground: "#FFFFFF"
                contentItem: RowLayout {
                    spacing: 6
                    Item { Layout.fillWidth: true }
                    Icone {
                        nom: "menu_book"
                        taille: 18
                        color: "#FFFFFF"
                    }
                    Label {
                        text: lire.text
                        color: "#FFFFFF"
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                        Layout.maximumWidth: lire.availableWidth - 24
                    }
                    Item { Layout.fillWidth: true }
                }
                background: Rectangle {
                    implicitHeight: 44
                    radius: AppTheme.actuel.rayonBouton
                    color: lire.down ? Qt.rgba(1, 1, 1, 0.18) : lire.hovered ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
                    border.width: 1.5
                    border.color: "#FFFFFF"
                }
                onClicked: carte.lectureDemandee()
            }
            // White, gold text.
            Button {
                id: marquer
                objectName: "marquerCommeLu"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                focusPolicy: Qt.TabFocus
                //: Button on the chapter of the day: count it read without opening it.
                text: qsTr("Marquer comme lu")
                topInset: 0
                bottomInset: 0
                leftPadding: 8
                rightPadding: 8
                // A deeper gold than the card's, readable on white.
                contentItem: Label {
                    text: marquer.text
                    color: "#8A6D12"
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                background: Rectangle {
                    implicitHeight: 44
                    radius: AppTheme.actuel.rayonBouton
                    color: marquer.down ? "#F3EBD2" : "#FFFFFF"
                }
                onClicked: carte.marquageDemande()
            }
        }
    }

    onClicked: carte.lectureDemandee()
}
