pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Sefalu

// The settings' section of the reader's data: the automatic backups with their restore, the
// folder that holds them, and the export and import of a readable file.
ColumnLayout {
    id: section

    // Tells the reader how an operation ended.
    signal messageDemande(string texte)

    function restaurer(chemin: string) {
        confirmation.chemin = chemin
        confirmation.open()
    }

    spacing: 12
    Component.onCompleted: DonneesPersonnellesProvider.lister()

    MenuSeparator {
        Layout.fillWidth: true
    }

    SwitchDelegate {
        objectName: "interrupteurHorsLigne"
        focusPolicy: Qt.TabFocus
        Layout.fillWidth: true
        leftPadding: 4
        rightPadding: 4
        text: qsTr("Hors ligne uniquement")
        Accessible.name: text
        Accessible.checkable: true
        Accessible.checked: checked
        font.bold: true
        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
        checked: HorsLigneProvider.actif
        onToggled: HorsLigneProvider.actif = checked
    }

    Label {
        Layout.fillWidth: true
        text: qsTr("Aucune connexion tant que c'est activé : mises à jour, image du jour, traités, catalogue des Bibles, défis et audio attendent.")
        color: AppTheme.actuel.texteSecondaire
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    Label {
        Layout.fillWidth: true
        text: qsTr("Sauvegardes")
        color: AppTheme.actuel.texte
        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
        font.bold: true
    }

    Label {
        objectName: "aucuneSauvegarde"
        Layout.fillWidth: true
        visible: listeSauvegardes.count === 0
        text: qsTr("Aucune sauvegarde pour l'instant : une copie est faite chaque jour où tes données changent.")
        color: AppTheme.actuel.texteSecondaire
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    Repeater {
        id: listeSauvegardes
        model: DonneesPersonnellesProvider.sauvegardes

        delegate: RowLayout {
            id: ligne
            required property string chemin
            required property date moment
            required property real taille
            required property int surlignages
            required property int favoris
            required property int plans
            required property int index

            objectName: "sauvegarde" + index
            Layout.fillWidth: true
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: qsTr("%1 — %2 Ko").arg(ligne.moment.toLocaleString(Qt.locale(), Locale.ShortFormat))
                                            .arg(Math.max(1, Math.round(ligne.taille / 1024)))
                    color: AppTheme.actuel.texte
                    font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("%1 surlignages, %2 favoris, %3 plans").arg(ligne.surlignages).arg(ligne.favoris)
                                                                      .arg(ligne.plans)
                    color: AppTheme.actuel.texteSecondaire
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
            Button {
                objectName: "restaurer" + ligne.index
                text: qsTr("Restaurer")
                Accessible.name: text
                flat: true
                enabled: !DonneesPersonnellesProvider.occupe
                onClicked: section.restaurer(ligne.chemin)
            }
        }
    }

    Flow {
        Layout.fillWidth: true
        spacing: 8

        Button {
            objectName: "ouvrirDossierSauvegardes"
            text: qsTr("Ouvrir le dossier")
            Accessible.name: text
            flat: true
            onClicked: DonneesPersonnellesProvider.ouvrirDossier()
        }
        Button {
            objectName: "exporterDonnees"
            text: qsTr("Exporter mes données")
            Accessible.name: text
            flat: true
            enabled: !DonneesPersonnellesProvider.occupe
            onClicked: choixExport.open()
        }
        Button {
            objectName: "importerDonnees"
            text: qsTr("Importer")
            Accessible.name: text
            flat: true
            enabled: !DonneesPersonnellesProvider.occupe
            onClicked: choixImport.open()
        }
    }

    Connections {
        target: DonneesPersonnellesProvider
        function onEchec(texte: string) {
            section.messageDemande(texte)
        }
    }

    Dialog {
        id: confirmation
        objectName: "confirmationRestauration"
        property string chemin: ""
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 400, 440)
        modal: true
        title: qsTr("Restaurer cette sauvegarde ?")
        standardButtons: Dialog.Ok | Dialog.Cancel
        ColumnLayout {
            anchors.fill: parent
            Label {
                Layout.fillWidth: true
                text: qsTr("Tes données actuelles seront d'abord sauvegardées, puis remplacées par cette copie.")
                wrapMode: Text.Wrap
                color: AppTheme.actuel.texte
                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
            }
        }
        onAccepted: DonneesPersonnellesProvider.restaurer(chemin).then(r => {
            if (r.ok)
                section.messageDemande(qsTr("Sauvegarde restaurée."))
        })
    }

    FileDialog {
        id: choixExport
        objectName: "choixExport"
        title: qsTr("Exporter mes données")
        fileMode: FileDialog.SaveFile
        nameFilters: [qsTr("Données (*.json)"), qsTr("Page imprimable (*.html)")]
        onAccepted: {
            const html = selectedFile.toString().endsWith(".html")
            DonneesPersonnellesProvider.exporter(selectedFile, html).then(r => {
                if (r.ok)
                    section.messageDemande(qsTr("Données exportées."))
            })
        }
    }

    FileDialog {
        id: choixImport
        title: qsTr("Importer")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Données (*.json)")]
        onAccepted: DonneesPersonnellesProvider.importer(selectedFile).then(r => {
            if (r.ok)
                section.messageDemande(r.valeur)
        })
    }
}
