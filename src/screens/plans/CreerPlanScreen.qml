pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The form of a new reading plan: a name, a duration in days, and either the whole Bible
// or the books ticked (in the order ticked). The screen closes once the plan is created;
// a failure stays on screen in red.
Page {
    id: ecran

    // Abbreviations of the books ticked, in ticking order; kept while the switch is off.
    property var selection: []
    // The messages under the fields show from the first attempt on.
    property bool _validationDemandee: false
    property bool _envoi: false
    // The last attempt's failure, for the reader; empty when none.
    property string _erreur

    readonly property string erreurNom: champNom.text.trim().length === 0 ? qsTr("Nom requis") : ""
    readonly property int duree: {
        const texte = champDuree.text.trim()
        return /^\d+$/.test(texte) ? parseInt(texte, 10) : 0
    }
    readonly property string erreurDuree: duree < 1 ? qsTr("Durée invalide") : ""

    function basculerLivre(abreviation: string, coche: bool) {
        const autres = selection.filter(a => a !== abreviation)
        selection = coche ? autres.concat([abreviation]) : autres
    }

    function soumettre() {
        _validationDemandee = true
        if (erreurNom !== "" || erreurDuree !== "" || _envoi)
            return
        const nom = champNom.text.trim()
        let tache
        if (personnalise.checked) {
            if (selection.length === 0) {
                message.afficher(qsTr("Sélectionne au moins un livre"))
                return
            }
            tache = PlanLectureProvider.creerPlanPersonnalise(duree, selection, nom,
                                                              PlanLectureProvider.totalChapitresLivres(selection))
        } else {
            tache = PlanLectureProvider.creerPlanRapide(duree, nom, PlanLectureProvider.totalChapitres())
        }
        _envoi = true
        _erreur = ""
        tache.then(r => {
            if (!ecran)
                return
            ecran._envoi = false
            ecran._erreur = r.ok ? "" : r.message
            if (r.ok && ecran.StackView.view && ecran.StackView.status === StackView.Active)
                ecran.StackView.view.pop()
        })
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
    }

    header: BarreTitre {
        titre: qsTr("Nouveau plan de lecture")
        boutonMenu: false
        boutonRetour: true
        onRetourDemande: if (ecran.StackView.view) ecran.StackView.view.pop()
    }

    Keys.onEscapePressed: if (ecran.StackView.view) ecran.StackView.view.pop()
    StackView.onActivated: champNom.forceActiveFocus()

    Flickable {
        id: page
        objectName: "page"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        // The centred column of a readable width on a wide window.
        width: AppTheme.largeurLisible(parent.width)
        contentHeight: formulaire.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: formulaire
            x: (page.width - width) / 2
            y: 20
            width: Math.min(page.width - 32, 640)
            spacing: 4

            Label {
                text: qsTr("Nom du plan")
                color: AppTheme.actuel.texteSecondaire
                font.pixelSize: 12
            }
            TextField {
                id: champNom
                // Cut, copy and paste on a right-click.
                MenuEdition { champ: champNom }
                objectName: "champNom"
                Layout.fillWidth: true
                selectByMouse: true
                placeholderText: qsTr("Ex. : Nouveau Testament en 90 jours")
                onAccepted: champDuree.forceActiveFocus()
            }
            Label {
                objectName: "erreurNom"
                Layout.fillWidth: true
                visible: ecran._validationDemandee && text.length > 0
                text: ecran.erreurNom
                color: AppTheme.actuel.erreur
                font.pixelSize: 12
            }

            Label {
                Layout.topMargin: 12
                text: qsTr("Durée (jours)")
                color: AppTheme.actuel.texteSecondaire
                font.pixelSize: 12
            }
            TextField {
                id: champDuree
                // Cut, copy and paste on a right-click.
                MenuEdition { champ: champDuree }
                objectName: "champDuree"
                Layout.fillWidth: true
                text: "365"
                selectByMouse: true
                inputMethodHints: Qt.ImhDigitsOnly
                onAccepted: ecran.soumettre()
            }
            Label {
                objectName: "erreurDuree"
                Layout.fillWidth: true
                visible: ecran._validationDemandee && text.length > 0
                text: ecran.erreurDuree
                color: AppTheme.actuel.erreur
                font.pixelSize: 12
            }

            Switch {
                id: personnalise
                objectName: "personnalise"
                Layout.topMargin: 8
                Layout.fillWidth: true
                focusPolicy: Qt.TabFocus
                text: qsTr("Plan personnalisé (sélection de livres)")
            }

            ColumnLayout {
                objectName: "choixLivres"
                Layout.fillWidth: true
                visible: personnalise.checked
                spacing: 4

                Label {
                    text: qsTr("Sélectionner les livres")
                    color: AppTheme.actuel.texte
                    font.bold: true
                    font.pixelSize: 15
                }
                Label {
                    objectName: "resumeSelection"
                    Layout.fillWidth: true
                    //: The chapters of the books ticked for a custom plan, all together.
                    text: qsTr("Total : %n chapitre(s)", "", PlanLectureProvider.totalChapitresLivres(ecran.selection))
                    color: AppTheme.actuel.texteSecondaire
                    font.pixelSize: 12
                }
                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    visible: BibleProvider.livres.length === 0
                    running: visible
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: Math.max(1, Math.floor(formulaire.width / 200))
                    columnSpacing: 4
                    rowSpacing: 0

                    Repeater {
                        model: personnalise.checked ? BibleProvider.livres : []
                        CheckBox {
                            id: caseLivre
                            required property var modelData
                            objectName: "livre_" + modelData.abreviation
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            focusPolicy: Qt.TabFocus
                            topPadding: 2
                            bottomPadding: 2
                            checked: ecran.selection.indexOf(modelData.abreviation) >= 0
                            onToggled: ecran.basculerLivre(modelData.abreviation, checked)
                            text: modelData.nom
                            contentItem: Column {
                                leftPadding: caseLivre.indicator.width + caseLivre.spacing
                                Label {
                                    width: parent.width - parent.leftPadding
                                    textFormat: Text.PlainText
                                    text: caseLivre.modelData.nom
                                    color: AppTheme.actuel.texte
                                    font.pixelSize: 14
                                    elide: Text.ElideRight
                                }
                                Label {
                                    objectName: "chapitres"
                                    width: parent.width - parent.leftPadding
                                    //: Under a book's name in the list of books to tick: its chapter count.
                                    text: qsTr("%n chapitre(s)", "", caseLivre.modelData.nbChapitres)
                                    color: AppTheme.actuel.texteSecondaire
                                    font.pixelSize: 12
                                }
                            }
                        }
                    }
                }
            }

            Label {
                objectName: "erreurCreation"
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: text.length > 0
                text: ecran._erreur
                color: AppTheme.actuel.erreur
                wrapMode: Text.Wrap
            }

            BoutonPrincipal {
                objectName: "creer"
                Layout.fillWidth: true
                Layout.topMargin: 16
                enabled: PlanLectureProvider.etat.statut !== EtatChargement.Chargement && !ecran._envoi
                text: qsTr("Créer le plan")
                onClicked: ecran.soumettre()
            }
        }
    }

    MessageBref {
        id: message
        objectName: "message"
    }
}
