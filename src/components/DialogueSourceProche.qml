pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Installing from a Sefalu nearby ("Près de vous"): its address typed as its settings show
// it, then what it offers beside what is installed, a box for each entry, installed through
// the checks of a carried copy. Everything the source names is shown as plain text.
Dialog {
    id: dialogue

    property var entrees: []
    // Index of entry to whether it is ticked.
    property var coches: ({})
    property string erreur: ""
    property bool lecture: false
    // The address whose catalogue is shown.
    property string adresseLue: ""
    readonly property int nombreCoches: Object.keys(coches).filter(i => coches[i]).length

    signal messageDemande(string texte)

    function ouvrirVide() {
        entrees = []
        coches = {}
        erreur = ""
        adresseLue = ""
        open()
        PartageProvider.chercherSources()
    }

    function lire(adresse: string) {
        entrees = []
        coches = {}
        erreur = ""
        if (!PartageProvider.adresseValide(adresse)) {
            erreur = qsTr("Tapez l'adresse affichée par l'autre appareil, par exemple http://192.168.1.12:53117.")
            return
        }
        lecture = true
        PartageProvider.lireSource(adresse).then(r => {
            dialogue.lecture = false
            if (!r.ok) {
                dialogue.erreur = r.message
                return
            }
            const c = {}
            for (let i = 0; i < r.valeur.length; ++i)
                c[i] = !r.valeur[i].installe
            dialogue.adresseLue = adresse
            dialogue.entrees = r.valeur
            dialogue.coches = c
        })
    }

    function cocher(index: int, valeur: bool) {
        const c = Object.assign({}, coches)
        c[index] = valeur
        coches = c
    }

    function lancer() {
        PartageProvider.installerDepuis(adresseLue, entrees.filter((e, i) => coches[i] === true)).then(r => {
            if (!r.ok)
                return
            dialogue.messageDemande(qsTr("Installation terminée."))
            dialogue.close()
        })
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 440, 480)
    height: Math.min(parent ? parent.height - 32 : 560, 560)
    modal: true
    closePolicy: PartageProvider.installationEnCours ? Popup.NoAutoClose : Popup.CloseOnEscape
    title: qsTr("Près de vous")

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        // Found on the network (DNS-SD): a click reads its catalogue.
        Repeater {
            model: PartageProvider.sourcesProches
            delegate: ItemDelegate {
                id: trouvee
                required property var modelData
                required property int index
                objectName: "sourceTrouvee" + index
                Layout.fillWidth: true
                enabled: !PartageProvider.installationEnCours
                Accessible.name: nomSource.text
                contentItem: Label {
                    id: nomSource
                    // Announced by another device: plain text.
                    text: trouvee.modelData.nom
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.actuel.texte
                }
                onClicked: {
                    champ.text = trouvee.modelData.adresse
                    dialogue.lire(trouvee.modelData.adresse)
                }
            }
        }

        Label {
            Layout.fillWidth: true
            text: qsTr("Adresse d'un Sefalu qui partage sur le même réseau :")
            wrapMode: Text.Wrap
            color: AppTheme.actuel.texte
        }
        RowLayout {
            Layout.fillWidth: true
            TextField {
                id: champ
                objectName: "champAdresseSource"
                Layout.fillWidth: true
                placeholderText: "http://192.168.1.12:53117"
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                Accessible.name: qsTr("Adresse de la source")
                enabled: !PartageProvider.installationEnCours
                onAccepted: dialogue.lire(text)
            }
            Button {
                objectName: "lireSource"
                text: qsTr("Afficher")
                Accessible.name: text
                enabled: !dialogue.lecture && !PartageProvider.installationEnCours && champ.text.length > 0
                onClicked: dialogue.lire(champ.text)
            }
        }

        Label {
            objectName: "erreurSource"
            Layout.fillWidth: true
            visible: dialogue.erreur !== ""
            text: dialogue.erreur
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.actuel.texte
        }

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: dialogue.lecture || PartageProvider.installationEnCours
            running: visible
        }

        ListView {
            objectName: "entreesSource"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: dialogue.entrees
            delegate: CheckDelegate {
                id: ligne
                required property var modelData
                required property int index
                objectName: "entreeSource" + index
                width: ListView.view.width
                enabled: !PartageProvider.installationEnCours && !modelData.installe
                checked: dialogue.coches[index] === true
                onToggled: dialogue.cocher(index, checked)
                Accessible.name: titre.text
                contentItem: ColumnLayout {
                    spacing: 2
                    Label {
                        id: titre
                        Layout.fillWidth: true
                        // Names come from the other device: plain text.
                        text: ligne.modelData.genre === "bible" ? ligne.modelData.nom
                              : qsTr("%1 — audio du livre %2").arg(ligne.modelData.nom).arg(ligne.modelData.livre)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: AppTheme.actuel.texte
                    }
                    Label {
                        Layout.fillWidth: true
                        text: ligne.modelData.installe ? qsTr("%1 • déjà installé").arg(Qt.locale().formattedDataSize(ligne.modelData.taille))
                                                       : Qt.locale().formattedDataSize(ligne.modelData.taille)
                        color: AppTheme.actuel.texteSecondaire
                        font.pixelSize: 12
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Button {
                objectName: "fermerSource"
                flat: true
                text: qsTr("Fermer")
                Accessible.name: text
                enabled: !PartageProvider.installationEnCours
                onClicked: dialogue.close()
            }
            Button {
                objectName: "installerSource"
                text: qsTr("Installer")
                Accessible.name: text
                enabled: !PartageProvider.installationEnCours && dialogue.nombreCoches > 0
                onClicked: dialogue.lancer()
            }
        }
    }
}
