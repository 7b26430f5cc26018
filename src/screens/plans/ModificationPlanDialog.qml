pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Renames a plan or changes its duration. An empty name keeps the old one; a duration
// that is not a whole number of at least 1 keeps the old duration. The dialog closes once
// the change is done; a failure is told by the plans tab, from the plan state's `echec`.
Dialog {
    id: dialog

    property int planId: 0
    property bool _enCours: false

    // Fills the fields from `plan` (a PlanLecture) and opens.
    function ouvrirPour(plan) {
        planId = plan.id
        champNom.text = plan.nom
        champDuree.text = plan.dureeJours
        _enCours = false
        open()
    }

    function enregistrer() {
        if (_enCours)
            return
        const nom = champNom.text.trim()
        const texteDuree = champDuree.text.trim()
        const duree = /^\d+$/.test(texteDuree) ? parseInt(texteDuree, 10) : 0
        _enCours = true
        PlanLectureProvider.modifierPlan(planId, duree >= 1 ? duree : null, nom.length > 0 ? nom : null).then(() => {
            if (!dialog)
                return
            dialog._enCours = false
            if (dialog.opened)
                dialog.close()
        })
    }

    objectName: "dialogueModification"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 440)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: VoileModal {}
    title: qsTr("Modifier le plan")

    onOpened: {
        champNom.forceActiveFocus()
        champNom.selectAll()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 2

        Label {
            text: qsTr("Nom")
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
            onAccepted: champDuree.forceActiveFocus()
        }
        Label {
            Layout.topMargin: 8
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
            inputMethodHints: Qt.ImhDigitsOnly
            selectByMouse: true
            onAccepted: dialog.enregistrer()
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
            objectName: "enregistrer"
            focusPolicy: Qt.TabFocus
            flat: true
            enabled: !dialog._enCours
            text: qsTr("Enregistrer")
            onClicked: dialog.enregistrer()
        }
    }
}
