pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The books of the current Bible under their testaments, in canonical order, in one
// scrolling list. A testament this Bible lacks says so in a box instead of its books.
Item {
    id: selecteur

    // Livre values, in canonical order.
    property var livres: []
    // "AT" or "NT" to show that testament only; empty for both.
    property string testament: ""
    // The short label of the current Bible language, for the box of a missing testament.
    property string labelLangue

    signal livreChoisi(var livre)

    // The rows are made the first time the picker is on screen: a reading tab never opened, or
    // a reading screen opened on a chapter, does not keep some 66 rows of controls in memory.
    property bool _montre: false
    onVisibleChanged: if (visible) _montre = true
    Component.onCompleted: if (visible) _montre = true

    // While the Bible opens, or when it cannot be opened.
    VueEtatChargement {
        objectName: "etatLivres"
        anchors.fill: parent
        anchors.margins: 24
        etat: BibleProvider.etatLivres
    }

    Flickable {
        id: defilement
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        // The centred column of a readable width on a wide window.
        width: AppTheme.largeurLisible(parent.width)
        visible: BibleProvider.etatLivres.statut === EtatChargement.Pret && selecteur.livres.length > 0
        contentHeight: colonne.implicitHeight + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: colonne
            width: defilement.width

            SectionTestament {
                objectName: "sectionAT"
                width: colonne.width
                visible: selecteur.testament !== "NT"
                titre: qsTr("Ancien Testament")
                livres: selecteur._montre ? selecteur.livres.filter(livre => livre.testament === "AT") : []
                messageVide: qsTr("L'Ancien Testament n'est pas encore disponible en %1").arg(selecteur.labelLangue)
                onLivreChoisi: livre => selecteur.livreChoisi(livre)
            }

            SectionTestament {
                objectName: "sectionNT"
                width: colonne.width
                visible: selecteur.testament !== "AT"
                titre: qsTr("Nouveau Testament")
                livres: selecteur._montre ? selecteur.livres.filter(livre => livre.testament === "NT") : []
                messageVide: qsTr("Le Nouveau Testament n'est pas disponible en %1").arg(selecteur.labelLangue)
                onLivreChoisi: livre => selecteur.livreChoisi(livre)
            }
        }
    }
}
