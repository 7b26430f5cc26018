// Not a bound component: a ListView of Qt 6.4 cannot create a bound header or footer.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The open chapter: one row per verse (only the rows on screen exist, so a long psalm
// scrolls as lightly as a short one), between the previous and next chapter buttons that
// apply. A tap selects a verse, a long press asks for its highlight colour. A chapter
// opened at a verse (a search result, a favorite) starts there, and that verse is marked
// for a moment. When the Bible being read lacks the open book, a notice says so. While the
// chapter loads, or when its load failed (with a retry), the chapter's state stands in its place.
Item {
    id: affiche

    // The chapter is in (or none is open): its text, or the notice, is shown.
    readonly property bool _pret: BibleProvider.etatChapitre.statut === EtatChargement.Pret

    // The verse text style: the large body style at the reader's size and family.
    // No family named: the default font.
    readonly property font policeVerset: LecturePrefsProvider.nomPolice !== ""
        ? Qt.font({ family: LecturePrefsProvider.nomPolice, pixelSize: LecturePrefsProvider.taillePolice })
        : Qt.font({ pixelSize: LecturePrefsProvider.taillePolice })
    readonly property alias liste: liste
    // A verse row: the whole width of a narrow window; on a wide one a centred column of
    // about AppTheme.caracteresParLigne characters a line at the reader's size.
    readonly property real largeurLigne: Math.min(liste.width - 24,
                                                  Math.ceil(mesure.averageCharacterWidth * AppTheme.caracteresParLigne) + 16)

    // A second Bible beside the first (the reading screen's), or null: the rows then hold
    // both Bibles' cells, aligned verse by verse, each cell as wide as a reading line allows.
    property EtatComparaison comparaison: null
    readonly property bool deuxColonnes: comparaison !== null && comparaison.affichee
    readonly property real ecartColonnes: 24
    readonly property real largeurCellule: deuxColonnes
        ? Math.min(largeurLigne, Math.floor((liste.width - 24 - ecartColonnes) / 2)) : largeurLigne
    // The verse rows' x and width across the list.
    readonly property real largeurRangee: deuxColonnes ? 2 * largeurCellule + ecartColonnes : largeurLigne
    readonly property real xRangee: Math.round((liste.width - largeurRangee) / 2)
    readonly property var _lignes: comparaison ? comparaison.lignes : BibleProvider.versets

    FontMetrics {
        id: mesure
        font: affiche.policeVerset
    }
    // The verse marked for a moment after the chapter opened at it, or 0.
    property int versetMarque: 0
    // The verse being heard while the chapter's audio plays, or 0.
    property int versetEntendu: 0
    // The last verse of the marked run (a typed "Jean 3:16-18").
    property int versetMarqueFin: 0
    // The label of the Bible language, for the notice of a missing book.
    property string labelLangue

    signal surlignageDemande(int verset)
    // A right-click on a verse: the menu of what can be done with it, at `point` (in `ligne`).
    signal menuDemande(int verset, Item ligne, point point)

    // The end of the chapter is on screen: one more page down goes on to the next chapter.
    readonly property bool enFin: liste.contentY >= _bas - 1
    // The text's scroll range, footer and margins included.
    readonly property real _haut: liste.originY - liste.topMargin
    readonly property real _bas: Math.max(_haut, liste.originY + liste.contentHeight + liste.bottomMargin - liste.height)

    // Moves the text by `pixels` (up when negative), within the chapter.
    function defiler(pixels: real) {
        liste.contentY = Math.max(_haut, Math.min(_bas, liste.contentY + pixels))
        // The reader's keys moved the text: the audio's verse is not brought back for a moment.
        suiviAudio.defilementDuLecteur()
    }

    // The chapter's start (`sens` -1) or end (+1).
    function allerAuBord(sens: int) {
        if (sens < 0) {
            liste.positionViewAtBeginning()
            defiler(-liste.contentHeight)
        } else {
            // The last verse first, so that its row exists, then down to the footer.
            liste.positionViewAtEnd()
            defiler(liste.contentHeight)
        }
    }

    // The verse at the top of the page is kept as the place to resume, once the
    // scrolling rests.
    Timer {
        id: noterPosition
        interval: 600
        onTriggered: {
            if (!affiche._pret || !liste.visible)
                return
            const ligne = liste.itemAt(liste.width / 2, liste.contentY + liste.topMargin + 4)
            if (ligne && ligne.verset !== undefined)
                DerniereLecture.noterVersetEnHaut(ligne.verset)
        }
    }

    // A page down (or up, `sens` -1) of text, as Space and Page Down do in a document.
    function defilerPage(sens: int) {
        defiler(sens * liste.height * 0.9)
    }


    // A new chapter starts at its top, or at the verse it was opened at.
    function _positionner() {
        const cible = BibleProvider.versetCible
        const index = cible > 0 ? affiche._lignes.indexDuVerset(cible) : -1
        liste.forceLayout()
        if (index < 0) {
            liste.positionViewAtBeginning()
            versetMarque = 0
            return
        }
        liste.positionViewAtIndex(index, ListView.Center)
        versetMarque = cible
        versetMarqueFin = Math.max(cible, BibleProvider.versetCibleFin)
        finMarque.restart()
    }

    Timer {
        id: finMarque
        interval: 2000
        onTriggered: affiche.versetMarque = 0
    }

    // Verse texts are plain text inside the styled paragraph.
    function _echapper(texte: string): string {
        return texte.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    VueEtatChargement {
        objectName: "etatChapitre"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 520)
        etat: BibleProvider.etatChapitre
    }

    component BoutonVoisin: Button {
        id: bouton
        focusPolicy: Qt.TabFocus
        property string icone
        Accessible.name: text
        flat: true
        leftPadding: 16
        rightPadding: 18
        contentItem: RowLayout {
            spacing: 8
            Icone {
                nom: bouton.icone
                taille: 18
                color: AppTheme.actuel.accent
            }
            Label {
                Layout.fillWidth: true
                text: bouton.text
                color: AppTheme.actuel.accent
                font.pixelSize: 14
                font.weight: Font.Medium
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
        background: Rectangle {
            implicitHeight: 40
            radius: height / 2
            color: bouton.down ? Qt.rgba(0.5, 0.5, 0.5, 0.15) : bouton.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent"
            border.width: 1
            border.color: AppTheme.actuel.separateur
        }
    }

    Rectangle {
        objectName: "livreIndisponible"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        height: texteIndisponible.implicitHeight + 32
        visible: !BibleProvider.livreDisponible && affiche._pret
        radius: 10
        color: Qt.rgba(1, 0.76, 0.03, 0.12)
        RowLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
            Icone {
                nom: "info"
                taille: 22
                color: "#FFB300"
            }
            Label {
                id: texteIndisponible
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: BibleProvider.livreCourant
                    ? qsTr("%1 n'est pas disponible en %2.").arg(BibleProvider.livreCourant.nom).arg(affiche.labelLangue)
                    : ""
                color: AppTheme.actuel.texte
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
        }
    }

    ListView {
        id: liste
        objectName: "listeVersets"
        anchors.fill: parent
        visible: affiche._pret && BibleProvider.livreDisponible
        clip: true
        reuseItems: true
        spacing: 2
        topMargin: 8
        bottomMargin: 8
        boundsBehavior: Flickable.StopAtBounds
        // The rows hold the second Bible's cells too: one list keeps both aligned.
        model: affiche.comparaison ? affiche.comparaison.lignes : null
        Accessible.role: Accessible.List
        Accessible.name: BibleProvider.livreCourant
            ? BibleProvider.livreCourant.nom + " " + BibleProvider.chapitreCourant : ""
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: noterPosition.restart()
        onVisibleChanged: {
            if (visible && affiche._aPositionner) {
                affiche._aPositionner = false
                positionnement.restart()
            }
        }

        header: Item {
            width: liste.width
            height: BibleProvider.aChapitrePrecedent ? precedent.implicitHeight + 16 : 0
            visible: BibleProvider.aChapitrePrecedent
            BoutonVoisin {
                id: precedent
                objectName: "boutonChapitrePrecedent"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                icone: "arrow_upward"
                text: qsTr("Chapitre précédent")
                onClicked: BibleProvider.chargerChapitrePrecedent()
            }
        }

        footer: Item {
            width: liste.width
            height: BibleProvider.aChapitreSuivant ? suivant.implicitHeight + 24 : 0
            visible: BibleProvider.aChapitreSuivant
            BoutonVoisin {
                id: suivant
                objectName: "boutonChapitreSuivant"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                icone: "arrow_downward"
                text: qsTr("Continuer la lecture — chapitre suivant")
                onClicked: BibleProvider.chargerChapitreSuivant()
            }
        }

        delegate: Rectangle {
            id: ligne
            required property int verset
            required property string texte
            required property var couleur
            required property bool selectionne
            required property bool dansPremier
            required property bool dansSecond
            required property string texteSecond

            objectName: "verset_" + verset
            x: affiche.xRangee
            width: affiche.largeurCellule
            implicitHeight: Math.max(paragraphe.implicitHeight, seconde.implicitHeight) + 12
            radius: 4
            color: couleur === undefined ? "transparent" : couleur
            border.width: selectionne ? 2 : 0
            border.color: AppTheme.actuel.primaire
            // A screen reader hears the verse as one item, its number and text without markup.
            Accessible.role: Accessible.ListItem
            Accessible.name: qsTr("Verset %1 : %2").arg(ligne.verset).arg(ligne.texte)
            Accessible.selectable: true
            Accessible.selected: ligne.selectionne

            // The verse the chapter was opened at, marked for a moment.
            Rectangle {
                objectName: "marque"
                anchors.fill: parent
                radius: parent.radius
                color: AppTheme.actuel.primaire
                opacity: affiche.versetMarque > 0 && ligne.verset >= affiche.versetMarque
                         && ligne.verset <= affiche.versetMarqueFin ? 0.18 : 0
                Behavior on opacity {
                    NumberAnimation { duration: 600 }
                }
            }

            // The verse being heard: a quiet tint of the theme (a bar alone over a highlight).
            Rectangle {
                objectName: "marqueAudio"
                anchors.fill: parent
                radius: parent.radius
                visible: ligne.verset === affiche.versetEntendu
                color: ligne.couleur === undefined ? AppTheme.actuel.conteneurPrimaire : "transparent"
                Rectangle {
                    width: 4
                    height: parent.height
                    radius: 2
                    color: AppTheme.actuel.primaireSurSurface
                }
            }

            Label {
                id: paragraphe
                objectName: "texteVerset"
                x: 8
                y: 6
                width: parent.width - 16
                textFormat: Text.StyledText
                text: ligne.dansPremier ? "<b>" + ligne.verset + "</b> " + affiche._echapper(ligne.texte) : ""
                wrapMode: Text.Wrap
                font: affiche.policeVerset
                lineHeight: AppTheme.actuel.hauteurLigne
                Accessible.ignored: true
                // A highlight is light whatever the theme: keep its text dark.
                color: ligne.couleur === undefined ? AppTheme.actuel.texte : "#1E1E1E"
            }

            CelluleComparee {
                id: seconde
                objectName: "compare_" + ligne.verset
                x: parent.width + affiche.ecartColonnes
                y: 6
                width: parent.width
                visible: affiche.deuxColonnes
                verset: ligne.verset
                present: ligne.dansSecond
                texte: ligne.texteSecond
                texteStyle: "<b>" + ligne.verset + "</b> " + affiche._echapper(ligne.texteSecond)
                police: affiche.policeVerset
            }

            MouseArea {
                anchors.fill: parent
                enabled: ligne.dansPremier
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: souris => {
                    if (souris.button === Qt.RightButton)
                        affiche.menuDemande(ligne.verset, ligne, Qt.point(souris.x, souris.y))
                    else
                        BibleProvider.toggleSelectionVerset(ligne.verset)
                }
                onPressAndHold: souris => {
                    if (souris.button === Qt.LeftButton)
                        affiche.surlignageDemande(ligne.verset)
                }
            }
        }
    }

    SuiviAudioChapitre {
        id: suiviAudio
        objectName: "suiviAudio"
        anchors.fill: liste
        liste: liste
        verset: liste.visible ? affiche.versetEntendu : 0
    }

    // A new chapter starts at its top, or at its verse. The list is hidden while the chapter
    // loads (and a tab may be hidden): a verse is sought again once the rows are shown.
    property bool _aPositionner: false
    Timer {
        id: positionnement
        interval: 0
        onTriggered: affiche._positionner()
    }
    // A view made after its chapter came (a search result whose chapter was already in
    // memory) goes to the verse as well.
    Component.onCompleted: {
        if (BibleProvider.versetCible <= 0)
            return
        if (liste.visible)
            positionnement.restart()
        else
            _aPositionner = true
    }
    Connections {
        target: affiche.comparaison ? affiche.comparaison.lignes : null
        function onModelReset() {
            affiche._positionner()
            affiche._aPositionner = BibleProvider.versetCible > 0 && !liste.visible
        }
    }
}
