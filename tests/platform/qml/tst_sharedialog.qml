import QtQuick
import QtTest
import Sefalu
import Sefalu.Test

Item {
    id: root
    width: 480
    height: 640

    // A new dialog and spy for each case.
    Component {
        id: dialogComponent
        ShareDialog {}
    }

    // The service outlives the cases: one spy on it, cleared for each.
    SignalSpy {
        id: closedSpy
        target: ShareService
        signalName: "closed"
    }

    TestCase {
        name: "ShareDialog"
        when: windowShown

        property ShareDialog dialog

        function init() {
            // A share a previous case left open would reach the new dialog.
            ShareService.close()
            MailClient.clear()
            Clipboard.setText("")
            closedSpy.clear()
            dialog = createTemporaryObject(dialogComponent, root)
            verify(dialog)
        }

        function part(name) {
            const item = findChild(dialog.contentItem, name) || findChild(dialog.footer, name)
            verify(item, name)
            return item
        }

        function openWith(text, subject) {
            ShareService.share(text, subject)
            tryCompare(dialog, "opened", true)
        }

        function test_showsTheTextAndTheSubject() {
            const verse = "Car Dieu a tant aimé le monde…\n\n— Jean 3:16"
            openWith(verse, "Verset du jour")
            compare(part("shareText").text, verse)
            verify(part("shareSubject").visible)
            compare(part("shareSubject").text, "Verset du jour")
            compare(part("shareCopyButton").text, "Copier")
            compare(closedSpy.count, 0)
        }

        function test_withoutSubject() {
            openWith("Psaume 23:1", "")
            verify(!part("shareSubject").visible)
        }

        function test_copyPutsTheTextOnTheClipboardAndCloses() {
            const verse = "L'Éternel est mon berger: je ne manquerai de rien.\n\n— Psaumes 23:1"
            openWith(verse, "")
            mouseClick(part("shareCopyButton"))
            compare(Clipboard.text(), verse)
            tryCompare(dialog, "visible", false)
            compare(closedSpy.count, 1)
            verify(!ShareService.active)
        }

        function test_mailOpensTheMailClientAndCloses() {
            openWith("1 + 1 = 2 & plus", "Défi biblique — Jean")
            mouseClick(part("shareMailButton"))
            tryVerify(() => MailClient.opened().length > 0)
            compare(MailClient.opened(), ["mailto:?subject=D%C3%A9fi%20biblique%20%E2%80%94%20Jean&body=1%20%2B%201%20%3D%202%20%26%20plus"])
            tryCompare(dialog, "visible", false)
            compare(closedSpy.count, 1)
            verify(!part("shareMailError").visible)
        }

        function test_closing_data() {
            return [{ tag: "close button", escape: false }, { tag: "Escape key", escape: true }]
        }

        function test_closing(data) {
            openWith("texte", "")
            if (data.escape)
                keyClick(Qt.Key_Escape)
            else
                mouseClick(part("shareCloseButton"))
            tryCompare(closedSpy, "count", 1)
            tryCompare(dialog, "visible", false)
            verify(!ShareService.active)
            compare(Clipboard.text(), "") // closing copies nothing
        }

        function test_endedByTheCaller() {
            openWith("texte", "")
            ShareService.close()
            tryCompare(dialog, "visible", false)
            compare(closedSpy.count, 1)
        }
    }
}
