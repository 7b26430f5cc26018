pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Asks before a plan and all its progress go for good.
Dialog {
    id: dialog

    property int planId: 0
    property string nom
    property bool _enCours: false

    function ouvrirPour(id: int, nomPlan: string) {
        planId = id
        nom = nomPlan
        _enCours = false
        open()
    }

    function supprimer() {
        if (_enCours)
            return
        _enCours = true
        // A failure is told by the plans tab, from the plan state's `echec`.
        PlanLectureProvider.supprimerPlan(planId).then(() => {
            if (!dialog)
                return
            dialog._enCours = false
            if (dialog.opened)
                dialog.close()
        })
    }

    objectName: "dialogueSuppression"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 440)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: VoileModal {}
    title: qsTr("Supprimer ce plan ?")

    ColumnLayout {
        anchors.fill: parent
        Label {
            objectName: "texteSuppression"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: qsTr("« %1 » et toute sa progression seront définitivement supprimés.").arg(dialog.nom)
            wrapMode: Text.Wrap
            color: AppTheme.actuel.texte
            font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "annuler"
            focusPolicy: Qt.TabFocus
            flat: true
            text: qsTr("Annuler")
            onClicked: dialog.close()
        }
        Button {
            id: confirmer
            objectName: "confirmerSuppression"
            focusPolicy: Qt.TabFocus
            enabled: !dialog._enCours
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
                opacity: confirmer.enabled ? (confirmer.down ? 0.85 : 1) : 0.5
            }
            onClicked: dialog.supprimer()
        }
    }
}
