pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Book and chapter in two steps: the books of the current Bible in two testament columns
// under a filter field ("jo": Josué, Job, Joël, Jonas, Jean, 1 Jean…), then the chapter grid
// of the book chosen. Keyboard: type to filter, Enter takes the first book, arrows move in a
// column and Left/Right between them, Enter or Space chooses; Backspace on an empty filter…
// and the back button return from the chapters to the books.
FocusScope {
    id: panneau

    // The book whose chapters are shown (a Livre), or null for the books.
    property var livre: null

    signal chapitreChoisi(var livre, int chapitre)

    // Back to the books, the filter emptied and holding the keyboard.
    function recommencer() {
        livre = null
        filtre.text = ""
        filtre.forceActiveFocus()
    }

    function _choisirLivre(choisi: var) {
        if (!choisi)
            return
        livre = choisi
        grille.currentIndex = 0
        grille.forceActiveFocus()
    }

    FiltreLivres {
        id: filtrage
        livres: BibleProvider.livres
        filtre: filtre.text
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        visible: panneau.livre === null

        TextField {
            id: filtre
            objectName: "filtreLivres"
            Layout.fillWidth: true
            focus: true
            placeholderText: qsTr("Filtrer les livres")
            Accessible.name: placeholderText
            inputMethodHints: Qt.ImhNoPredictiveText
            selectByMouse: true
            onAccepted: panneau._choisirLivre(filtrage.premier)
            Keys.onDownPressed: (colonneAncien.count > 0 ? colonneAncien : colonneNouveau).forceActiveFocus()
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8

            ColonneLivres {
                id: colonneAncien
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                objectName: "colonneAT"
                titre: qsTr("Ancien Testament")
                model: filtrage.ancien
                voisine: colonneNouveau
                onLivreChoisi: livre => panneau._choisirLivre(livre)
                onSortieParLeHaut: filtre.forceActiveFocus()
            }
            ColonneLivres {
                id: colonneNouveau
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                objectName: "colonneNT"
                titre: qsTr("Nouveau Testament")
                model: filtrage.nouveau
                voisine: colonneAncien
                onLivreChoisi: livre => panneau._choisirLivre(livre)
                onSortieParLeHaut: filtre.forceActiveFocus()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4
        visible: panneau.livre !== null

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            ToolButton {
                objectName: "retourLivres"
                focusPolicy: Qt.TabFocus
                Accessible.name: qsTr("Retour aux livres")
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Icone {
                        anchors.centerIn: parent
                        nom: "arrow_back"
                        color: AppTheme.actuel.texte
                    }
                }
                onClicked: panneau.recommencer()
            }
            Label {
                objectName: "livreChoisi"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: panneau.livre ? panneau.livre.nom : ""
                color: AppTheme.actuel.texte
                font.pixelSize: 18
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }

        SelecteurChapitres {
            id: grille
            objectName: "grillePassage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            nbChapitres: panneau.livre ? panneau.livre.nbChapitres : 0
            onChapitreChoisi: chapitre => panneau.chapitreChoisi(panneau.livre, chapitre)
            Keys.onPressed: evenement => {
                if (evenement.key === Qt.Key_Backspace) {
                    panneau.recommencer()
                    evenement.accepted = true
                }
            }
        }
    }
}
