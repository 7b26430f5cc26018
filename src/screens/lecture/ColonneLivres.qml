pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// One testament's books in the book and chapter picker, one row each, under the testament's
// name; a testament the filter empties says so. Up and Down move in the column, Left and Right
// over to the other (`voisine`), Enter or Space chooses.
FocusScope {
    id: colonne

    property string titre
    // Livre values.
    property var model: []
    // The column beside this one.
    property Item voisine
    readonly property int count: liste.count

    signal livreChoisi(var livre)
    // Up from the first book: back to the filter.
    signal sortieParLeHaut()

    function _choisir() {
        if (liste.currentIndex >= 0 && liste.currentIndex < liste.count)
            livreChoisi(model[liste.currentIndex])
    }

    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: titre

    Label {
        id: entete
        width: parent.width
        bottomPadding: 6
        text: colonne.titre
        color: AppTheme.actuel.texteSecondaire
        font.pixelSize: 13
        font.weight: Font.Medium
        elide: Text.ElideRight
    }

    Label {
        anchors.top: entete.bottom
        width: parent.width
        visible: liste.count === 0
        text: qsTr("Aucun livre")
        color: AppTheme.actuel.texteSecondaire
        font.pixelSize: 13
    }

    ListView {
        id: liste
        anchors.top: entete.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        focus: true
        clip: true
        model: colonne.model
        keyNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Keys.onReturnPressed: colonne._choisir()
        Keys.onEnterPressed: colonne._choisir()
        Keys.onSpacePressed: colonne._choisir()
        Keys.onLeftPressed: {
            if (colonne.voisine && colonne.voisine.count > 0 && colonne.voisine.x < colonne.x)
                colonne.voisine.forceActiveFocus()
        }
        Keys.onRightPressed: {
            if (colonne.voisine && colonne.voisine.count > 0 && colonne.voisine.x > colonne.x)
                colonne.voisine.forceActiveFocus()
        }
        Keys.onUpPressed: {
            if (currentIndex > 0)
                decrementCurrentIndex()
            else
                colonne.sortieParLeHaut()
        }

        delegate: ItemDelegate {
            id: ligneLivre
            required property var modelData
            required property int index
            objectName: "passage_" + modelData.abreviation
            width: ListView.view.width
            focusPolicy: Qt.NoFocus
            leftPadding: 8
            rightPadding: 8
            topPadding: 8
            bottomPadding: 8
            Accessible.name: modelData.nom
            highlighted: colonne.activeFocus && ListView.isCurrentItem
            contentItem: Label {
                textFormat: Text.PlainText
                text: ligneLivre.modelData.nom
                color: AppTheme.actuel.texte
                font.pixelSize: 15
                elide: Text.ElideRight
            }
            onClicked: colonne.livreChoisi(modelData)
        }
    }
}
