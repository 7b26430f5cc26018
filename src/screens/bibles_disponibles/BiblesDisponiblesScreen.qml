pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The Bible languages that can be downloaded, one card each with its size and a download
// button that turns into a progress ring while the download runs. A language leaves the
// list once installed; the Bible being read does not change.
Page {
    id: ecran

    // langueBibleInfo values (or objects with the same fields), from the language state.
    property var langues: LanguesBibliqueProvider.languesTelechargeables
    // Language code → fraction of its running download.
    property var progres: LanguesBibliqueProvider.progres
    // Codes of the downloads running, progress reported or not.
    property var enCours: LanguesBibliqueProvider.telechargementsEnCours
    // Names of the languages whose download this screen asked for, by code.
    property var _demandes: ({})

    // Asked when no navigator holds the screen.
    signal retourDemande()

    function telecharger(langue) {
        const demandes = Object.assign({}, _demandes)
        demandes[langue.code] = langue.nom
        _demandes = demandes
        LanguesBibliqueProvider.telecharger(langue.code)
    }

    function _termine(code: string, reussi: bool) {
        if (!(code in _demandes))
            return
        const nom = _demandes[code]
        const demandes = Object.assign({}, _demandes)
        delete demandes[code]
        _demandes = demandes
        // This message exists in French only.
        if (!reussi)
            message.afficher("Échec du téléchargement de \"" + nom + "\". Réessaie plus tard.")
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

    Label {
        objectName: "aJour"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: ecran.langues.length === 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("Tu es déjà à jour.")
        color: AppTheme.actuel.texteSecondaire
        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
    }

    ListView {
        id: liste
        objectName: "liste"
        anchors.fill: parent
        anchors.margins: 16
        visible: ecran.langues.length > 0
        spacing: 8
        clip: true
        model: ecran.langues
        ScrollBar.vertical: ScrollBar {}

        delegate: Rectangle {
            id: carte
            required property var modelData
            readonly property var fraction: ecran.progres[modelData.code]
            readonly property bool tailleConnue: modelData.tailleMb !== undefined && modelData.tailleMb !== null

            objectName: "carte_" + modelData.code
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
                        text: carte.modelData.nom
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
                        text: {
                            const parties = []
                            if (carte.tailleConnue)
                                parties.push(Math.round(carte.modelData.tailleMb) + " Mo")
                            if (carte.modelData.seulementNt)
                                parties.push(qsTr("Nouveau Testament seul"))
                            return parties.join(" • ")
                        }
                    }
                }

                Button {
                    id: bouton
                    objectName: "boutonTelecharger"
                    visible: carte.fraction === undefined
                    // Waiting for the server's first bytes: one request per language.
                    enabled: ecran.enCours.indexOf(carte.modelData.code) < 0
                    flat: true
                    leftPadding: 14
                    rightPadding: 16
                    Accessible.name: qsTr("Télécharger %1").arg(carte.modelData.nom)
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
                    onClicked: ecran.telecharger(carte.modelData)
                }

                // As tall as the button it replaces, so the card keeps its height.
                Item {
                    visible: carte.fraction !== undefined
                    implicitWidth: progres.implicitWidth + 8
                    implicitHeight: bouton.implicitHeight
                    IndicateurProgresCirculaire {
                        id: progres
                        objectName: "progres"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        valeur: carte.fraction === undefined ? 0 : carte.fraction
                    }
                }
            }
        }
    }

    Connections {
        target: LanguesBibliqueProvider
        function onTelechargementTermine(code: string, reussi: bool) {
            ecran._termine(code, reussi)
        }
    }

    MessageBref {
        id: message
        objectName: "message"
    }
}
