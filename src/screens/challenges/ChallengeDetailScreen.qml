pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// One challenge: its description, period and days left; joining it (with a display name
// asked the first time), the reader's chapters with +1 and +5, the leaderboard; sharing
// the invitation and, for its creator, deleting it. What it shows comes from its own
// EtatDetailChallenge, which reads it again at every change of the challenge state (a
// join, chapters, a synchronisation).
Page {
    id: ecran

    // The Challenge shown.
    required property var challenge
    // Whether joined, the reader's chapters and the leaderboard, with where each load stands.
    readonly property EtatDetailChallenge etatDetail: detail
    property bool occupe: false
    // Shown beside the list of challenges on a wide window rather than pushed: no back arrow.
    property bool integre: false
    readonly property bool actif: integre ? visible : StackView.status !== StackView.Inactive
    readonly property string periode: ChallengeProvider.periode(challenge)
    readonly property bool estCreateur: !!ChallengeProvider.profil && ChallengeProvider.estCreateur(challenge.creePar)

    function rejoindre() {
        if (!ChallengeProvider.pseudoDejaPersonnalise()) {
            dialoguePseudo.demander(pseudo => {
                if (!ecran || !ecran.actif || pseudo === "")
                    return
                ChallengeProvider.modifierPseudo(pseudo).then(r => {
                    if (ecran && ecran.actif && r.ok)
                        ecran._inscrire()
                })
            })
            return
        }
        _inscrire()
    }

    function _inscrire() {
        occupe = true
        // The join is announced by the provider, which has the state read it again.
        ChallengeProvider.rejoindreChallenge(challenge.id).then(() => {
            if (ecran)
                ecran.occupe = false
        })
    }

    function ajouter(n: int) {
        occupe = true
        ChallengeProvider.ajouterProgression(challenge.id, n).then(() => {
            if (ecran)
                ecran.occupe = false
        })
    }

    function partager() {
        ShareService.share(ChallengeProvider.texteInvitation(challenge), ChallengeProvider.sujetInvitation(challenge))
    }

    EtatDetailChallenge {
        id: detail
        challenges: ChallengeProvider
        challengeId: ecran.challenge.id
    }

    Connections {
        target: ChallengeProvider
        function onEchec(texte: string) {
            if (ecran.StackView.status === StackView.Active)
                message.afficher(texte)
        }
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
    }

    header: BarreTitre {
        titre: ecran.challenge.titre
        boutonMenu: false
        boutonRetour: !ecran.integre
        onRetourDemande: if (ecran.StackView.view) ecran.StackView.view.pop()

        ToolButton {
            objectName: "boutonPartager"
            focusPolicy: Qt.TabFocus
            contentItem: Icone {
                nom: "share"
                color: AppTheme.actuel.barreTitreTexte
            }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Partager")
            Accessible.name: qsTr("Partager")
            onClicked: ecran.partager()
        }
        ToolButton {
            objectName: "boutonSupprimer"
            visible: ecran.estCreateur
            focusPolicy: Qt.TabFocus
            contentItem: Icone {
                nom: "delete_outline"
                color: AppTheme.actuel.barreTitreTexte
            }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Supprimer")
            Accessible.name: qsTr("Supprimer")
            onClicked: dialogueSuppression.ouvrirPour(ecran.challenge.id, ecran.challenge.titre)
        }
    }

    Flickable {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: AppTheme.largeurLisible(parent.width)
        contentHeight: colonne.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: colonne
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14

            Label {
                objectName: "descriptionChallenge"
                Layout.fillWidth: true
                visible: ecran.challenge.description.length > 0
                textFormat: Text.PlainText
                text: ecran.challenge.description
                wrapMode: Text.Wrap
                color: AppTheme.actuel.texte
                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
            }

            RowLayout {
                spacing: 8
                Icone {
                    nom: "event"
                    color: AppTheme.actuel.texteSecondaire
                    taille: 18
                }
                Label {
                    objectName: "periodeChallenge"
                    //: A challenge's period: its first day → its last day, each as "5 janv. 2025".
                    text: qsTr("%1 → %2").arg(DateHelper.formatCourt(ecran.challenge.dateDebut, LocaleProvider.langue))
                                       .arg(DateHelper.formatCourt(ecran.challenge.dateFin, LocaleProvider.langue))
                    color: AppTheme.actuel.texteSecondaire
                }
            }

            RowLayout {
                spacing: 8
                Icone {
                    nom: "timer"
                    color: AppTheme.actuel.texteSecondaire
                    taille: 18
                }
                Label {
                    objectName: "joursRestants"
                    text: ecran.periode === "termine" ? qsTr("Terminé")
                        : qsTr("%n jour(s) restant(s)", "", DateHelper.joursRestants(ecran.challenge.dateFin))
                    color: AppTheme.actuel.texteSecondaire
                }
            }

            VueEtatChargement {
                objectName: "etatDetail"
                Layout.fillWidth: true
                etat: detail.etat
            }

            BlocProgression {
                objectName: "blocProgression"
                Layout.fillWidth: true
                visible: detail.etat.statut === EtatChargement.Pret && detail.rejoint
                chapitresLus: detail.chapitresLus
                occupe: ecran.occupe
                onAjouter: n => ecran.ajouter(n)
            }

            BoutonPrincipal {
                objectName: "boutonRejoindre"
                Layout.fillWidth: true
                visible: detail.etat.statut === EtatChargement.Pret && !detail.rejoint
                enabled: !ecran.occupe
                text: qsTr("Rejoindre le challenge")
                onClicked: ecran.rejoindre()
            }

            Label {
                Layout.topMargin: 8
                text: qsTr("Classement")
                font.bold: true
                font.pixelSize: AppTheme.actuel.tailleCorpsLarge
                color: AppTheme.actuel.texte
            }

            // Waiting for the first leaderboard, or its failure with the retry; the empty
            // one is said below.
            VueEtatChargement {
                objectName: "etatClassement"
                Layout.fillWidth: true
                etat: detail.etatClassement
                visible: statut === EtatChargement.Chargement || statut === EtatChargement.Echec
            }

            Label {
                objectName: "classementVide"
                visible: detail.etatClassement.statut === EtatChargement.Vide
                text: qsTr("Aucun participant pour l’instant.")
                color: AppTheme.actuel.texteSecondaire
            }

            // A Column: rows may be added or removed at a sync, perhaps while a screen covers
            // this one, and a Qt 6.4 layout could still measure a removed row. Their width comes
            // from the page, not from this Column, which is sized by its rows.
            Column {
                Layout.fillWidth: true
                spacing: 14

                Repeater {
                    model: detail.classement
                    delegate: RowLayout {
                        id: ligne
                        required property string pseudo
                        required property int chapitresLus
                        required property int index
                        objectName: "ligneClassement"
                        width: colonne.width
                        spacing: 12
                        Rectangle {
                            width: 30
                            height: 30
                            radius: 15
                            color: ligne.index === 0 ? AppTheme.actuel.secondaire : "#E0E0E0"
                            Label {
                                anchors.centerIn: parent
                                text: ligne.index + 1
                                color: ligne.index === 0 ? "#FFFFFF" : "#1C1B1F"
                                font.bold: true
                            }
                        }
                        Label {
                            objectName: "pseudoClassement"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: ligne.pseudo ? ligne.pseudo : qsTr("Lecteur")
                            color: AppTheme.actuel.texte
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "chapitresClassement"
                            //: Leaderboard: the chapters one participant has read, abbreviated ("12 ch.").
                            text: qsTr("%n ch.", "chapitres lus au classement", ligne.chapitresLus)
                            font.weight: Font.DemiBold
                            color: AppTheme.actuel.texte
                        }
                    }
                }
            }
        }
    }

    DialoguePseudo {
        id: dialoguePseudo
    }

    DialogueSuppressionChallenge {
        id: dialogueSuppression
        texteAvertissement: qsTr("« %1 » sera retiré pour tous les participants à la prochaine synchronisation. Cette action est irréversible.")
        onSupprime: if (ecran.actif && ecran.StackView.view) ecran.StackView.view.pop()
    }

    MessageBref {
        id: message
        objectName: "messageDetail"
    }
}
