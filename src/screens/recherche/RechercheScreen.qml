pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The search tab: a word search over the Bible being read, with testament and book filters,
// pages of results with the term emphasised, and a tap on a result opens its chapter. A text
// that names a passage ("Jean 3:16") is offered first as a row that opens it; Enter opens it too.
// The state lives in `etat`, as long as the tab.
Page {
    id: ecran
    // What a screen reader names this page.
    Accessible.name: qsTr("Recherche")

    readonly property alias etat: etat
    readonly property var _testaments: [
        { texte: qsTr("Tous"), valeur: "" },
        { texte: qsTr("Ancien Testament"), valeur: "AT" },
        { texte: qsTr("Nouveau Testament"), valeur: "NT" }
    ]
    // "Tous", then the books the filter offers.
    readonly property var _livres: [{ texte: qsTr("Tous"), valeur: null }].concat(
        etat.livresFiltre.map(livre => ({ texte: livre.nom, valeur: livre.id })))

    // Asks the main screen to open its side drawer.
    signal menuDemande()

    // Puts the keyboard in the search field; Ctrl+F also selects its text, to type over it.
    function focaliserChamp(selectionner = true) {
        champ.forceActiveFocus()
        if (selectionner)
            champ.selectAll()
    }

    readonly property bool _enCours: etat.etat.statut === EtatChargement.Chargement
    // The text names a book and chapter: its row, openable or saying why not.
    readonly property bool _rangeeReference: etat.allerA.ressembleReference

    function _montrerLecture() {
        const fenetre = ecran.ApplicationWindow.window
        if (fenetre && fenetre.navigateur)
            fenetre.navigateur.push(ecranLecture)
    }

    function _ouvrir(ligne: int) {
        if (etat.ouvrirResultat(ligne))
            _montrerLecture()
    }

    function _allerALaReference() {
        if (etat.allerA.ouvrir())
            _montrerLecture()
    }

    EtatRecherche {
        id: etat
        bible: BibleProvider
        depotBible: DepotBible
        depotPreferences: DepotPreferences
    }

    // The Bible's search index is opened (built once per Bible file) in the background as soon
    // as the tab is shown, so that the reader's first search does not wait for it.
    onVisibleChanged: if (visible) etat.preparer()
    Component.onCompleted: if (visible) etat.preparer()

    Component {
        id: ecranLecture
        LectureScreen {}
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
        Behavior on color {
            ColorAnimation { duration: AppTheme.dureeTransition }
        }
    }

    header: BarreTitre {
        titre: qsTr("Recherche")
        onMenuDemande: ecran.menuDemande()
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        // The centred column of a readable width on a wide window.
        width: AppTheme.largeurLisible(parent.width)
        spacing: 0

        // The search field, with the busy ring or the magnifier at its start and the clear button at its end.
        TextField {
            id: champ
            // Cut, copy and paste on a right-click.
            MenuEdition { champ: champ }
            objectName: "champ"
            Accessible.name: placeholderText
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            placeholderText: qsTr("Rechercher un mot...")
            text: etat.texte
            onTextChanged: etat.texte = text
            // Enter opens the passage the text names, else searches at once.
            onAccepted: {
                if (etat.allerA.reference !== "" && ecran._rangeeReference)
                    ecran._allerALaReference()
                else
                    etat.rechercher(1)
            }
            leftPadding: 48
            rightPadding: effacer.visible ? 48 : 16
            topPadding: 12
            bottomPadding: 12
            inputMethodHints: Qt.ImhNoPredictiveText
            selectByMouse: true
            background: Rectangle {
                implicitHeight: 48
                radius: 10
                color: "transparent"
                border.width: champ.activeFocus ? 2 : 1
                border.color: champ.activeFocus ? AppTheme.actuel.primaire : AppTheme.actuel.separateur
            }

            Item {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24

                BusyIndicator {
                    objectName: "indicateurRecherche"
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    padding: 0
                    visible: ecran._enCours
                    running: ecran._enCours
                }
                Icone {
                    objectName: "loupe"
                    anchors.centerIn: parent
                    visible: !ecran._enCours
                    nom: "search"
                    color: AppTheme.actuel.texteSecondaire
                }
            }

            ToolButton {
                id: effacer
                objectName: "effacer"
                focusPolicy: Qt.TabFocus
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: champ.text.length > 0
                Accessible.name: qsTr("Effacer")
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Icone {
                        anchors.centerIn: parent
                        nom: "close"
                        color: AppTheme.actuel.texteSecondaire
                    }
                }
                onClicked: {
                    etat.effacer()
                    champ.forceActiveFocus()
                }
            }
        }

        // The filters: testament, then book (only the testament's books when one is chosen).
        // Side by side, or one under the other when a narrow window would cut their names.
        GridLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            columns: width < 420 ? 1 : 2
            columnSpacing: 12
            rowSpacing: 4

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 0
                Label {
                    text: "Testament"
                    font.pixelSize: 12
                    color: AppTheme.actuel.texteSecondaire
                }
                ListeDeroulante {
                    id: filtreTestament
                    objectName: "filtreTestament"
                    Accessible.name: "Testament"
                    Layout.fillWidth: true
                    textRole: "texte"
                    valueRole: "valeur"
                    model: ecran._testaments
                    currentIndex: ecran._testaments.findIndex(element => element.valeur === etat.testament)
                    onActivated: index => etat.choisirTestament(ecran._testaments[index].valeur)
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 0
                Label {
                    text: qsTr("Livre")
                    font.pixelSize: 12
                    color: AppTheme.actuel.texteSecondaire
                }
                ListeDeroulante {
                    id: filtreLivre
                    objectName: "filtreLivre"
                    Accessible.name: qsTr("Livre")
                    Layout.fillWidth: true
                    textRole: "texte"
                    valueRole: "valeur"
                    model: ecran._livres
                    currentIndex: {
                        const id = etat.livreId
                        if (id === null || id === undefined)
                            return 0
                        return Math.max(0, ecran._livres.findIndex(element => element.valeur === id))
                    }
                    onActivated: index => etat.choisirLivre(ecran._livres[index].valeur)
                }
            }
        }

        // Letters match whatever their accents and tone marks ("eternel" finds "Éternel").
        Switch {
            objectName: "ignorerAccents"
            Layout.leftMargin: 8
            focusPolicy: Qt.TabFocus
            text: qsTr("Ignorer les accents")
            Accessible.name: text
            checked: etat.ignorerAccents
            onToggled: etat.ignorerAccents = checked
        }

        Label {
            objectName: "compte"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            visible: etat.dernierTerme.length > 0
            text: qsTr("%n résultat(s)", "", etat.total)
            font.pixelSize: 13
            color: AppTheme.actuel.texteSecondaire
        }

        // The passage the text names: a row that opens it, or why this Bible cannot.
        ItemDelegate {
            id: rangeeReference
            objectName: "allerA"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            visible: ecran._rangeeReference
            enabled: etat.allerA.reference !== ""
            focusPolicy: Qt.TabFocus
            Accessible.name: texteReference.text
            background: Rectangle {
                radius: 10
                color: AppTheme.actuel.conteneurPrimaire
                border.width: rangeeReference.visualFocus ? 2 : 0
                border.color: AppTheme.actuel.anneauFocus
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: AppTheme.actuel.surConteneurPrimaire
                    opacity: rangeeReference.down ? 0.12 : rangeeReference.hovered ? 0.06 : 0
                }
            }
            contentItem: RowLayout {
                spacing: 12
                Icone {
                    nom: rangeeReference.enabled ? "menu_book" : "info"
                    color: AppTheme.actuel.surConteneurPrimaire
                }
                Label {
                    id: texteReference
                    objectName: "texteAllerA"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    text: rangeeReference.enabled ? qsTr("Aller à %1").arg(etat.allerA.reference) : etat.allerA.message
                    color: AppTheme.actuel.surConteneurPrimaire
                    font.pixelSize: 15
                    font.bold: rangeeReference.enabled
                }
                Icone {
                    visible: rangeeReference.enabled
                    nom: "chevron_right"
                    color: AppTheme.actuel.surConteneurPrimaire
                }
            }
            onClicked: ecran._allerALaReference()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8

            ListView {
                id: liste
                objectName: "resultats"
                anchors.fill: parent
                visible: etat.resultats.count > 0
                clip: true
                spacing: 8
                topMargin: 4
                bottomMargin: 12
                model: etat.resultats
                ScrollBar.vertical: ScrollBar {}
                // A new page starts at its top.
                Connections {
                    target: etat.resultats
                    function onModelReset() {
                        liste.positionViewAtBeginning()
                    }
                }

                delegate: Carte {
                    id: carte
                    required property int index
                    required property string reference
                    required property var morceaux
                    required property bool limiteLignes
                    objectName: "resultat_" + index
                    x: 16
                    width: ListView.view.width - 32
                    padding: 14

                    Accessible.role: Accessible.Button
                    Accessible.name: titre.text

                    ColumnLayout {
                        width: parent.width
                        spacing: 6
                        Label {
                            id: titre
                            objectName: "titre"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: carte.reference
                            font.bold: true
                            font.pixelSize: 15
                            color: AppTheme.actuel.texte
                            elide: Text.ElideRight
                        }
                        TexteSurligne {
                            objectName: "texte"
                            Layout.fillWidth: true
                            implicitWidth: 100
                            // A row on its way out of a reset list loses its model data first.
                            morceaux: carte.morceaux
                            maximumLineCount: carte.limiteLignes ? 3 : 0
                            font: Qt.font({ family: titre.font.family, pixelSize: 14 })
                            couleur: AppTheme.actuel.sombre ? AppTheme.actuel.texteSecondaire : Qt.rgba(0, 0, 0, 0.54)
                            couleurTerme: "#000000"
                            fondTerme: "#FFF176"
                        }
                    }

                    TapHandler {
                        onTapped: ecran._ouvrir(carte.index)
                    }
                }
            }

            // A failed search, with its retry.
            // The search's progress is the ring in the field.
            VueEtatChargement {
                objectName: "etatRecherche"
                anchors.centerIn: parent
                width: parent.width - 48
                etat: etat.etat
                visible: statut === EtatChargement.Echec
            }

            Label {
                objectName: "message"
                anchors.centerIn: parent
                width: parent.width - 48
                visible: etat.resultats.count === 0 && etat.etat.statut !== EtatChargement.Echec
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: AppTheme.actuel.texteSecondaire
                textFormat: Text.PlainText
                text: etat.dernierTerme.length === 0 ? qsTr("Tape un mot pour commencer la recherche.")
                      : ecran._enCours ? ""
                      : qsTr("Aucun résultat pour \"%1\".").arg(etat.dernierTerme)
            }
        }

        // The pager, when there is more than one page.
        RowLayout {
            objectName: "pagination"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 8
            visible: etat.nbPages > 1
            spacing: 8

            ToolButton {
                objectName: "pagePrecedente"
                focusPolicy: Qt.TabFocus
                enabled: etat.aPagePrecedente
                Accessible.name: qsTr("Page précédente")
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Icone {
                        anchors.centerIn: parent
                        nom: "chevron_right"
                        rotation: 180
                        color: AppTheme.actuel.texte
                        opacity: parent.parent.enabled ? 1 : 0.38
                    }
                }
                onClicked: etat.pagePrecedente()
            }
            Label {
                objectName: "page"
                text: qsTr("Page %1 / %2").arg(etat.pageCourante).arg(etat.nbPages)
                color: AppTheme.actuel.texte
            }
            ToolButton {
                objectName: "pageSuivante"
                focusPolicy: Qt.TabFocus
                enabled: etat.aPageSuivante
                Accessible.name: qsTr("Page suivante")
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Icone {
                        anchors.centerIn: parent
                        nom: "chevron_right"
                        color: AppTheme.actuel.texte
                        opacity: parent.parent.enabled ? 1 : 0.38
                    }
                }
                onClicked: etat.pageSuivante()
            }
        }
    }
}
