pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The desktop's share sheet: shows what ShareService was asked to share, offers to copy
// it or to send it by mail, and ends the request when it closes. One instance sits in the
// main window.
Dialog {
    id: dialog

    objectName: "shareDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 480)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: VoileModal {}
    title: qsTr("Partager")

    property bool mailFailed: false

    Connections {
        target: ShareService
        function onActiveChanged() {
            if (ShareService.active) {
                dialog.mailFailed = false
                dialog.open()
            } else {
                dialog.close()
            }
        }
        function onMailFailed() { dialog.mailFailed = true }
    }
    Component.onCompleted: if (ShareService.active) open()
    // However the dialog went away (a button, Escape, a click outside), the request ends.
    onClosed: ShareService.close()

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        Label {
            objectName: "shareSubject"
            Layout.fillWidth: true
            visible: ShareService.subject.length > 0
            textFormat: Text.PlainText
            text: ShareService.subject
            font.bold: true
            wrapMode: Text.Wrap
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(shareText.implicitHeight, 280)
            // The text wraps at the view's width: its width never comes from the text, or a
            // freshly made dialog loops between the two on its first long text.
            contentWidth: availableWidth

            TextArea {
                id: shareText
                // Cut, copy and paste on a right-click.
                MenuEdition { champ: shareText }
                objectName: "shareText"
                text: ShareService.text
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                background: null
                leftPadding: 0
                rightPadding: 0
            }
        }

        Label {
            objectName: "shareMailError"
            Layout.fillWidth: true
            visible: dialog.mailFailed
            text: qsTr("Impossible d'ouvrir la messagerie sur cet appareil.")
            color: Material.color(Material.Red)
            wrapMode: Text.Wrap
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "shareCopyButton"
            focusPolicy: Qt.TabFocus
            text: qsTr("Copier")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: {
                ShareService.copyText()
                dialog.close()
            }
        }
        Button {
            objectName: "shareMailButton"
            focusPolicy: Qt.TabFocus
            text: qsTr("E-mail")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            // The dialog closes once the mail client took the text; `mailFailed` otherwise.
            onClicked: ShareService.sendByMail()
        }
        Button {
            objectName: "shareCloseButton"
            focusPolicy: Qt.TabFocus
            text: qsTr("Fermer")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
