pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// What a carried copy holds beside what is installed ("installer"), or what this device can
// carry to a folder ("copier"): a box for each entry, the space needed against the space free
// when copying, then the progress of the operation with its cancel.
Dialog {
    id: dialogue

    // "installer" or "copier".
    property string mode: "installer"
    // The folder chosen, as a URL or a path.
    property string dossier: ""
    property var entrees: []
    // Index of entry to whether it is ticked.
    property var coches: ({})
    property string erreur: ""
    property var plan: null
    readonly property bool installation: mode === "installer"
    readonly property int nombreCoches: Object.keys(coches).filter(i => coches[i]).length

    signal messageDemande(string texte)

    function ouvrirSur(dossierChoisi: string) {
        dossier = dossierChoisi
        entrees = []
        coches = {}
        erreur = ""
        plan = null
        open()
        const lecture = installation ? CopiesProvider.lireCopie(dossier) : CopiesProvider.lireInstalle()
        lecture.then(r => {
            if (!r.ok) {
                dialogue.erreur = r.message
                return
            }
            const c = {}
            for (let i = 0; i < r.valeur.length; ++i)
                c[i] = dialogue.installation && !r.valeur[i].installe
            dialogue.entrees = r.valeur
            dialogue.coches = c
        })
    }

    function choix() {
        return entrees.filter((e, i) => coches[i] === true)
    }

    function cocher(index: int, valeur: bool) {
        const c = Object.assign({}, coches)
        c[index] = valeur
        coches = c
        if (!installation)
            CopiesProvider.preparer(dossier, choix()).then(r => dialogue.plan = r.ok ? r.valeur : null)
    }

    function lancer() {
        const tache = installation ? CopiesProvider.installer(dossier, choix()) : CopiesProvider.ecrire(dossier, choix())
        tache.then(r => {
            if (!r.ok)
                return
            dialogue.messageDemande(dialogue.installation ? qsTr("Installation terminée.") : qsTr("Copie terminée."))
            dialogue.close()
        })
    }

    function enMo(octets: real): string {
        return qsTr("%1 Mo").arg(Math.max(1, Math.round(octets / 1000000)))
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 440, 480)
    height: Math.min(parent ? parent.height - 32 : 560, 560)
    modal: true
    closePolicy: CopiesProvider.enCours ? Popup.NoAutoClose : Popup.CloseOnEscape
    title: installation ? qsTr("Installer depuis un dossier ou une clé") : qsTr("Copier vers un dossier ou une clé")

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Label {
            objectName: "erreurCopie"
            Layout.fillWidth: true
            visible: dialogue.erreur !== ""
            text: dialogue.erreur
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.actuel.texte
        }

        ListView {
            id: liste
            objectName: "entreesCopie"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: dialogue.entrees
            delegate: CheckDelegate {
                id: ligne
                required property var modelData
                required property int index
                objectName: "entreeCopie" + index
                width: ListView.view.width
                enabled: !CopiesProvider.enCours && !(dialogue.installation && modelData.installe)
                checked: dialogue.coches[index] === true
                onToggled: dialogue.cocher(index, checked)
                Accessible.name: titre.text
                contentItem: ColumnLayout {
                    spacing: 2
                    Label {
                        id: titre
                        Layout.fillWidth: true
                        // The language's name comes from the copy: plain text.
                        text: ligne.modelData.genre === "bible" ? ligne.modelData.nom
                              : ligne.modelData.genre === "traites"
                                ? qsTr("%n document(s) gardé(s) hors ligne", "", ligne.modelData.chapitres)
                                : qsTr("%1 — audio du livre %2").arg(ligne.modelData.nom)
                                      .arg(ligne.modelData.livreNom || ligne.modelData.livre)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: AppTheme.actuel.texte
                    }
                    Label {
                        Layout.fillWidth: true
                        text: dialogue.installation && ligne.modelData.installe
                              ? qsTr("%1 • déjà installé").arg(dialogue.enMo(ligne.modelData.taille))
                              : dialogue.enMo(ligne.modelData.taille)
                        color: AppTheme.actuel.texteSecondaire
                        font.pixelSize: 12
                    }
                }
            }
        }

        Label {
            objectName: "placeCopie"
            Layout.fillWidth: true
            visible: !dialogue.installation && dialogue.plan !== null
            text: dialogue.plan ? qsTr("Espace nécessaire : %1, libre : %2").arg(dialogue.enMo(dialogue.plan.necessaire))
                                                                            .arg(dialogue.enMo(dialogue.plan.libre)) : ""
            color: dialogue.plan && !dialogue.plan.suffisant ? Material.color(Material.Red) : AppTheme.actuel.texteSecondaire
            wrapMode: Text.Wrap
        }

        ProgressBar {
            objectName: "progresCopie"
            Layout.fillWidth: true
            visible: CopiesProvider.enCours
            value: CopiesProvider.progres
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Button {
                objectName: "annulerCopie"
                flat: true
                text: CopiesProvider.enCours ? qsTr("Annuler") : qsTr("Fermer")
                Accessible.name: text
                onClicked: CopiesProvider.enCours ? CopiesProvider.annuler() : dialogue.close()
            }
            Button {
                objectName: "lancerCopie"
                text: dialogue.installation ? qsTr("Installer") : qsTr("Copier")
                Accessible.name: text
                enabled: !CopiesProvider.enCours && dialogue.nombreCoches > 0
                         && (dialogue.installation || (dialogue.plan !== null && dialogue.plan.suffisant))
                onClicked: dialogue.lancer()
            }
        }
    }
}
