pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The creation form of a challenge: a title (required), a description, a start (now) and an
// end (a week later) chosen with the date picker. The title and the order of the dates are
// checked when the button is pressed; the screen closes once the challenge is stored.
Page {
    id: ecran

    property date debut: new Date()
    property date fin: new Date(Date.now() + 7 * 86400000)
    property bool occupe: false
    property bool _titreVerifie: false
    readonly property bool titreValide: champTitre.text.trim().length > 0

    // Day and month on two digits, the year as is: 09/03/2025.
    function formatDate(d: date): string {
        return Qt.formatDate(d, "dd/MM/yyyy")
    }

    function choisirDebut(jour: date) {
        debut = jour
        if (fin < debut)
            fin = new Date(debut.getTime() + 7 * 86400000)
    }

    function choisirFin(jour: date) {
        fin = jour
    }

    function valider() {
        _titreVerifie = true
        if (!titreValide)
            return
        if (fin <= debut) {
            message.afficher(qsTr("La date de fin doit être après la date de début."))
            return
        }
        occupe = true
        ChallengeProvider.creerChallenge(debut, fin, champDescription.text, champTitre.text).then(r => {
            if (!ecran || ecran.StackView.status === StackView.Inactive)
                return
            ecran.occupe = false
            if (r.ok) {
                if (ecran.StackView.view)
                    ecran.StackView.view.pop()
            } else {
                message.afficher(r.message)
            }
        })
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
    }

    header: BarreTitre {
        titre: qsTr("Nouveau challenge")
        boutonMenu: false
        boutonRetour: true
        onRetourDemande: if (ecran.StackView.view) ecran.StackView.view.pop()
    }

    StackView.onActivated: champTitre.forceActiveFocus()

    Flickable {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: AppTheme.largeurLisible(parent.width)
        contentHeight: colonne.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: colonne
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            TextField {
                id: champTitre
                MenuEdition { champ: champTitre }
                objectName: "champTitre"
                Layout.fillWidth: true
                placeholderText: qsTr("Ex. : Lire les Psaumes en 30 jours")
                onAccepted: ecran.valider()
                Label {
                    anchors.bottom: parent.top
                    text: qsTr("Titre")
                    color: AppTheme.actuel.texteSecondaire
                    font.pixelSize: 12
                }
            }
            Label {
                objectName: "erreurTitre"
                visible: ecran._titreVerifie && !ecran.titreValide
                text: qsTr("Le titre est obligatoire.")
                color: AppTheme.actuel.erreur
            }

            Label {
                text: qsTr("Description (optionnelle)")
                color: AppTheme.actuel.texteSecondaire
                font.pixelSize: 12
            }
            TextArea {
                id: champDescription
                MenuEdition { champ: champDescription }
                objectName: "champDescription"
                Layout.fillWidth: true
                Layout.preferredHeight: 96
                wrapMode: TextEdit.Wrap
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ChampDate {
                    objectName: "champDebut"
                    Layout.fillWidth: true
                    libelle: qsTr("Début")
                    texte: ecran.formatDate(ecran.debut)
                    onChoisir: selecteur.ouvrirPour(ecran.debut, jour => ecran.choisirDebut(jour))
                }
                ChampDate {
                    objectName: "champFin"
                    Layout.fillWidth: true
                    libelle: qsTr("Fin")
                    texte: ecran.formatDate(ecran.fin)
                    onChoisir: selecteur.ouvrirPour(ecran.fin, jour => ecran.choisirFin(jour))
                }
            }

            BoutonPrincipal {
                objectName: "boutonCreer"
                Layout.fillWidth: true
                enabled: !ecran.occupe
                text: ecran.occupe ? "" : qsTr("Créer le challenge")
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: ecran.occupe
                    running: visible
                    implicitWidth: 28
                    implicitHeight: 28
                    Material.accent: "#FFFFFF"
                }
                onClicked: ecran.valider()
            }
        }
    }

    SelecteurDate {
        id: selecteur
    }

    MessageBref {
        id: message
        objectName: "messageCreation"
    }
}
