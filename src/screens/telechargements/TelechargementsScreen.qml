pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The offline audio screen: the books of one installed Bible language, filtered by
// testament, book and name, each with its chapters on the device; a book's audio is
// downloaded chapter by chapter (with its progress, and a cancel), or deleted once complete.
// Downloads go on when the screen closes; the state lives in `etat`, as long as the screen.
Page {
    id: ecran

    readonly property alias etat: etatEcran
    readonly property var _testaments: [
        { texte: qsTr("Tous"), valeur: "" },
        { texte: qsTr("Ancien Testament"), valeur: "AT" },
        { texte: qsTr("Nouveau Testament"), valeur: "NT" }
    ]
    // "Tous", then the books the selector offers.
    readonly property var _livres: [{ texte: qsTr("Tous"), valeur: "" }].concat(
        etatEcran.livresPourSelecteur.map(livre => ({ texte: livre.nom, valeur: livre.abreviation })))

    // Asked when no navigator holds the screen.
    signal retourDemande()

    EtatTelechargementsAudio {
        id: etatEcran
        depotBible: DepotBible
        langues: LanguesBibliqueProvider
        telechargements: TelechargementsAudioProvider
        indexAudio: IndexAudioProvider
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
        Behavior on color {
            ColorAnimation { duration: AppTheme.dureeTransition }
        }
    }

    header: BarreTitre {
        titre: qsTr("Téléchargement audio hors-ligne")
        boutonMenu: false
        boutonRetour: true
        onRetourDemande: {
            if (ecran.StackView.view)
                ecran.StackView.view.pop()
            else
                ecran.retourDemande()
        }

        ToolButton {
            objectName: "reinitialiserFiltres"
            visible: etatEcran.filtresActifs
            focusPolicy: Qt.TabFocus
            Accessible.name: qsTr("Réinitialiser les filtres")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: qsTr("Réinitialiser les filtres")
            contentItem: Item {
                implicitWidth: 24
                implicitHeight: 24
                Icone {
                    anchors.centerIn: parent
                    nom: "filter_alt_off"
                    color: AppTheme.actuel.barreTitreTexte
                }
            }
            onClicked: etatEcran.resetFiltres()
        }

        // Chapter audio from a Sefalu sharing on the same network.
        BoutonPresDeVous { dialogue: dialogueSourceProche }
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        // The centred column of a readable width on a wide window.
        width: AppTheme.largeurLisible(parent.width)
        spacing: 0

        LigneHorsLigne {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
        }

        InstallationDepuisDossier {
            Layout.leftMargin: 8
            Layout.topMargin: 4
            onInstalle: etatEcran.chargerLivres()
        }

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            text: qsTr("Langue à télécharger")
            color: AppTheme.actuel.texte
            font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
            font.bold: true
        }

        // One chip per installed Bible language, following the catalogue.
        Flow {
            objectName: "puces"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            spacing: 8

            Repeater {
                model: etatEcran.langues ? etatEcran.langues.languesInstallees : []

                delegate: AbstractButton {
                    id: puce
                    required property var modelData
                    readonly property bool choisie: modelData.code === etatEcran.codeLangue

                    objectName: "puce_" + modelData.code
                    focusPolicy: Qt.TabFocus
                    checkable: false
                    leftPadding: choisie ? 8 : 12
                    rightPadding: 12
                    topPadding: 6
                    bottomPadding: 6
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: choisie
                    Accessible.name: modelData.label

                    contentItem: RowLayout {
                        spacing: 4
                        Icone {
                            objectName: "coche"
                            visible: puce.choisie
                            nom: "check"
                            taille: 18
                            color: AppTheme.actuel.accent
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: puce.modelData.label
                            color: AppTheme.actuel.texte
                            font.pixelSize: 14
                            font.weight: puce.choisie ? Font.DemiBold : Font.Normal
                        }
                    }
                    background: Rectangle {
                        implicitHeight: 32
                        radius: 8
                        color: puce.choisie ? Qt.rgba(AppTheme.actuel.accent.r, AppTheme.actuel.accent.g, AppTheme.actuel.accent.b, 0.15)
                            : puce.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent"
                        border.width: puce.choisie ? 0 : 1
                        border.color: AppTheme.actuel.separateur
                    }
                    onClicked: etatEcran.changerLangue(puce.modelData.code)
                }
            }
        }

        // The search field, with the magnifier at its start and the clear button at its end.
        TextField {
            id: champ
            // Cut, copy and paste on a right-click.
            MenuEdition { champ: champ }
            objectName: "champRecherche"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            placeholderText: qsTr("Rechercher un livre (ex: Psaumes)...")
            text: etatEcran.recherche
            onTextChanged: etatEcran.recherche = text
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

            Icone {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                nom: "search"
                color: AppTheme.actuel.texteSecondaire
            }

            ToolButton {
                id: effacer
                objectName: "effacerRecherche"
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
                    etatEcran.recherche = ""
                    champ.forceActiveFocus()
                }
            }
        }

        // The filters: testament, then book (only the books the testament and search keep).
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
                    objectName: "filtreTestament"
                    Layout.fillWidth: true
                    focusPolicy: Qt.TabFocus
                    textRole: "texte"
                    valueRole: "valeur"
                    model: ecran._testaments
                    currentIndex: ecran._testaments.findIndex(element => element.valeur === etatEcran.testament)
                    onActivated: index => etatEcran.choisirTestament(ecran._testaments[index].valeur)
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
                    Layout.fillWidth: true
                    focusPolicy: Qt.TabFocus
                    textRole: "texte"
                    valueRole: "valeur"
                    model: ecran._livres
                    currentIndex: ecran._livres.findIndex(element => element.valeur === etatEcran.livreFiltre)
                    // A chosen book that the search now leaves out keeps its name here.
                    displayText: currentIndex >= 0 ? currentText : etatEcran.nomLivreFiltre
                    onActivated: index => etatEcran.choisirLivre(ecran._livres[index].valeur)
                    delegate: MenuItem {
                        required property var modelData
                        required property int index
                        width: ListView.view.width
                        text: modelData.texte
                        highlighted: filtreLivre.highlightedIndex === index
                        hoverEnabled: filtreLivre.hoverEnabled
                        contentItem: Label {
                            textFormat: Text.PlainText
                            text: parent.text
                            elide: Text.ElideRight
                            color: AppTheme.actuel.texte
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }
        }

        Label {
            objectName: "compte"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            text: qsTr("%n livre(s) correspondant(s)", "", etatEcran.livres.count)
            font.pixelSize: 13
            color: AppTheme.actuel.texteSecondaire
        }

        MenuSeparator {
            Layout.fillWidth: true
            topPadding: 0
            bottomPadding: 0
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            VueEtatChargement {
                objectName: "etat"
                anchors.centerIn: parent
                width: parent.width - 48
                etat: etatEcran.etat
            }

            ColumnLayout {
                objectName: "aucunLivre"
                anchors.centerIn: parent
                width: parent.width - 48
                visible: etatEcran.etat.statut === EtatChargement.Pret && etatEcran.livres.count === 0
                spacing: 12

                Icone {
                    Layout.alignment: Qt.AlignHCenter
                    nom: "search_off"
                    taille: 64
                    color: AppTheme.actuel.texteSecondaire
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Aucun livre ne correspond à vos critères.")
                    color: AppTheme.actuel.texteSecondaire
                    font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                }
                Button {
                    objectName: "boutonReinitialiser"
                    Layout.alignment: Qt.AlignHCenter
                    focusPolicy: Qt.TabFocus
                    flat: true
                    text: qsTr("Réinitialiser les filtres")
                    Material.foreground: AppTheme.actuel.accent
                    onClicked: etatEcran.resetFiltres()
                }
            }

            ListView {
                id: liste
                objectName: "listeLivres"
                anchors.fill: parent
                visible: etatEcran.etat.statut === EtatChargement.Pret && etatEcran.livres.count > 0
                clip: true
                spacing: 8
                topMargin: 12
                bottomMargin: 12
                // No delegate is built for a list that is being replaced.
                model: etatEcran.etat.statut === EtatChargement.Pret ? etatEcran.livres : null
                ScrollBar.vertical: ScrollBar {}

                delegate: CarteLivreAudio {
                    id: carteLivre
                    required property string abreviation
                    objectName: "livre_" + abreviation
                    x: 16
                    width: ListView.view.width - 32
                    onTelechargementDemande: etatEcran.telecharger(carteLivre.abreviation)
                    onAnnulationDemandee: etatEcran.annuler(carteLivre.abreviation)
                    onSuppressionDemandee: confirmation.ouvrirPour(carteLivre.abreviation, carteLivre.nom)
                }
            }
        }
    }

    // Asks before a book's audio goes.
    Dialog {
        id: confirmation

        property string abreviation
        property string nom

        function ouvrirPour(abreviationLivre: string, nomLivre: string) {
            abreviation = abreviationLivre
            nom = nomLivre
            open()
        }

        objectName: "dialogueSuppressionAudio"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 400, 440)
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Overlay.modal: VoileModal {}
        title: qsTr("Supprimer l'audio ?")
        // Drawn by us: the style's shadowed background vanishes under the software renderer.
        Material.background: AppTheme.actuel.carte
        background: Rectangle {
            radius: AppTheme.actuel.rayonCarte
            color: AppTheme.actuel.carte
            border.width: 1
            border.color: AppTheme.actuel.separateur
        }

        Label {
            objectName: "texteSuppression"
            width: parent.width
            textFormat: Text.PlainText
            text: qsTr("Supprimer l'audio téléchargé de %1 ?").arg(confirmation.nom)
            wrapMode: Text.Wrap
            color: AppTheme.actuel.texte
            font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
        }

        footer: DialogButtonBox {
            Button {
                objectName: "annulerSuppression"
                focusPolicy: Qt.TabFocus
                flat: true
                text: qsTr("Annuler")
                onClicked: confirmation.close()
            }
            Button {
                id: confirmer
                objectName: "confirmerSuppression"
                focusPolicy: Qt.TabFocus
                text: qsTr("Supprimer")
                topInset: 0
                bottomInset: 0
                contentItem: Label {
                    text: confirmer.text
                    color: "#FFFFFF"
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitHeight: 40
                    implicitWidth: 96
                    radius: AppTheme.actuel.rayonBouton
                    color: AppTheme.actuel.erreur
                    opacity: confirmer.down ? 0.85 : 1
                }
                onClicked: {
                    etatEcran.supprimer(confirmation.abreviation)
                    confirmation.close()
                }
            }
        }
    }

    DialogueSourceProche {
        id: dialogueSourceProche
        objectName: "dialogueSourceProche"
        onMessageDemande: texte => {
            messagePartage.afficher(texte)
            etatEcran.chargerLivres()
        }
    }

    MessageBref {
        id: messagePartage
    }
}
