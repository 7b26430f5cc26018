pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Sefalu

// The Bible languages that can be downloaded, one card each with its size and a download
// button that turns into a progress ring, with a cancel button, while the download runs.
// A language leaves the list once installed; the Bible being read does not change. While
// the catalogue loads, when it failed (with a retry) and when there is nothing new, the
// loading state stands in for the list.
Page {
    id: ecran

    // The languages to download: a list model with the roles of LanguesModel (a ListModel
    // may stand for it, with a negative tailleMb for an unknown size).
    property var langues: LanguesBibliqueProvider.telechargeables
    // Where the catalogue stands.
    property EtatChargement etat: LanguesBibliqueProvider.etat
    // Codes of the languages whose download this screen asked for.
    property var _demandes: ({})

    // Asked when no navigator holds the screen.
    signal retourDemande()

    function telecharger(code: string) {
        const demandes = Object.assign({}, _demandes)
        demandes[code] = true
        _demandes = demandes
        // The screen may have closed by the time the download ends.
        LanguesBibliqueProvider.telecharger(code).then(r => {
            if (typeof ecran !== "undefined" && ecran)
                ecran._termine(code, r.ok, r.ok ? "" : r.message)
        })
    }

    function annuler(code: string) {
        LanguesBibliqueProvider.annulerTelechargement(code)
    }

    function _termine(code: string, reussi: bool, texte: string) {
        if (!(code in _demandes))
            return
        const demandes = Object.assign({}, _demandes)
        delete demandes[code]
        _demandes = demandes
        if (!reussi && texte !== "")
            message.afficher(texte)
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
    }

    header: BarreTitre {
        titre: qsTr("Autres bibles disponibles")
        boutonMenu: false
        boutonRetour: true
        onRetourDemande: {
            if (ecran.StackView.view)
                ecran.StackView.view.pop()
            else
                ecran.retourDemande()
        }
    }

    VueEtatChargement {
        objectName: "etat"
        anchors.centerIn: parent
        width: parent.width - 48
        etat: ecran.langues.count === 0 ? ecran.etat : null
    }

    ListView {
        id: liste
        objectName: "liste"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 16
        anchors.horizontalCenter: parent.horizontalCenter
        // The centred column of a readable width on a wide window.
        width: AppTheme.largeurLisible(parent.width - 32)
        visible: ecran.langues.count > 0
        spacing: 8
        clip: true
        model: ecran.langues
        ScrollBar.vertical: ScrollBar {}

        delegate: Rectangle {
            id: carte
            required property string code
            required property string nom
            required property bool seulementNt
            required property var tailleMb
            required property bool enCours
            required property real progres

            objectName: "carte_" + code
            width: liste.width
            implicitHeight: contenu.implicitHeight + 32
            radius: 12
            color: AppTheme.actuel.carte
            border.width: 1
            border.color: AppTheme.actuel.separateur

            RowLayout {
                id: contenu
                anchors.fill: parent
                anchors.margins: 16
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        objectName: "nom"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: carte.nom
                        color: AppTheme.actuel.texte
                        font.pixelSize: AppTheme.actuel.tailleCorpsLarge
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                    }
                    Label {
                        objectName: "details"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        wrapMode: Text.Wrap
                        color: AppTheme.actuel.texteSecondaire
                        font.pixelSize: 13
                        textFormat: Text.PlainText
                        text: {
                            const parties = []
                            if (typeof carte.tailleMb === "number" && carte.tailleMb >= 0)
                                parties.push(qsTr("%1 Mo").arg(Math.round(carte.tailleMb)))
                            if (carte.seulementNt)
                                parties.push(qsTr("Nouveau Testament seul"))
                            return parties.join(" • ")
                        }
                    }
                }

                Button {
                    id: bouton
                    objectName: "boutonTelecharger"
                    visible: carte.progres < 0
                    // Waiting for the server's first bytes: one request per language.
                    enabled: !carte.enCours
                    flat: true
                    focusPolicy: Qt.TabFocus
                    leftPadding: 14
                    rightPadding: 16
                    Accessible.name: qsTr("Télécharger %1").arg(carte.nom)
                    contentItem: RowLayout {
                        spacing: 6
                        Icone {
                            nom: "download"
                            taille: 18
                            color: bouton.enabled ? AppTheme.actuel.accent : AppTheme.actuel.texteSecondaire
                        }
                        Label {
                            text: qsTr("Télécharger")
                            color: bouton.enabled ? AppTheme.actuel.accent : AppTheme.actuel.texteSecondaire
                            font.pixelSize: 14
                            font.weight: Font.Medium
                        }
                    }
                    background: Rectangle {
                        implicitHeight: 36
                        radius: height / 2
                        color: bouton.down ? Qt.rgba(0.5, 0.5, 0.5, 0.15) : bouton.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent"
                        border.width: 1
                        border.color: AppTheme.actuel.texteSecondaire
                    }
                    onClicked: ecran.telecharger(carte.code)
                }

                // As tall as the button it replaces, so the card keeps its height.
                Item {
                    visible: carte.progres >= 0
                    implicitWidth: progres.implicitWidth + 8
                    implicitHeight: bouton.implicitHeight
                    IndicateurProgresCirculaire {
                        id: progres
                        objectName: "progres"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        valeur: Math.max(0, carte.progres)
                    }
                }

                ToolButton {
                    id: annulation
                    objectName: "boutonAnnuler"
                    visible: carte.enCours
                    focusPolicy: Qt.TabFocus
                    Accessible.name: qsTr("Annuler le téléchargement de %1").arg(carte.nom)
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: qsTr("Annuler le téléchargement")
                    contentItem: Icone {
                        nom: "close"
                        taille: 20
                        color: AppTheme.actuel.texteSecondaire
                    }
                    onClicked: ecran.annuler(carte.code)
                }
            }
        }
    }

    footer: Flow {
        Button {
            objectName: "installerDepuisDossier"
            text: qsTr("Installer depuis un dossier ou une clé")
            Accessible.name: text
            flat: true
            enabled: !CopiesProvider.enCours
            onClicked: choixDossier.open()
        }
        BoutonPresDeVous { dialogue: dialogueSourceProche }
    }

    FolderDialog {
        id: choixDossier
        title: qsTr("Installer depuis un dossier ou une clé")
        currentFolder: CopiesProvider.dossierDeDepart()
        onAccepted: dialogueCopie.ouvrirSur(selectedFolder.toString())
    }

    DialogueCopie {
        id: dialogueCopie
        objectName: "dialogueCopie"
        mode: "installer"
        onMessageDemande: texte => message.afficher(texte)
    }

    DialogueSourceProche {
        id: dialogueSourceProche
        objectName: "dialogueSourceProche"
        onMessageDemande: texte => message.afficher(texte)
    }

    MessageBref {
        id: message
        objectName: "message"
    }
}
