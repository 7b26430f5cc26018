pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Asks before a challenge is deleted; only "Supprimer" deletes it. `supprime` follows once
// the store has it.
Dialog {
    id: dialog

    property string challengeId
    property string titre
    // The warning, with %1 for the title.
    property string texteAvertissement
    property bool _enCours: false

    signal supprime()

    function ouvrirPour(id: string, titreChallenge: string) {
        challengeId = id
        titre = titreChallenge
        _enCours = false
        open()
    }

    function supprimer() {
        if (_enCours)
            return
        _enCours = true
        ChallengeProvider.supprimerChallenge(challengeId).then(r => {
            if (!dialog)
                return
            dialog._enCours = false
            if (dialog.opened)
                dialog.close()
            if (r.ok)
                dialog.supprime()
        })
    }

    objectName: "dialogueSuppressionChallenge"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 440)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: VoileModal {}
    title: qsTr("Supprimer ce challenge ?")

    ColumnLayout {
        anchors.fill: parent
        Label {
            objectName: "texteSuppression"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: dialog.texteAvertissement.arg(dialog.titre)
            wrapMode: Text.Wrap
            color: AppTheme.actuel.texte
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
            contentItem: Label {
                text: confirmer.text
                color: "#FFFFFF"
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
