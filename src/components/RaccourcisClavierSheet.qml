pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The "Keyboard shortcuts" sheet (F1): every key of the window and of the reading screen.
Dialog {
    id: feuille

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 520, 560)
    height: Math.min(parent ? parent.height - 48 : 640, implicitHeight)
    title: qsTr("Raccourcis clavier")
    standardButtons: Dialog.Close
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: VoileModal {}

    readonly property var raccourcis: [
        //: The keys that scroll the chapter, joined by "·", as printed on the keyboard.
        { touches: qsTr("↑ ↓ · Page ↑ · Page ↓ · Espace"), action: qsTr("Faire défiler le chapitre ; en fin de chapitre, Page ↓ ou Espace passe au suivant") },
        { touches: "← →", action: qsTr("Chapitre précédent ou suivant") },
        //: The Home and End keys, joined by "·", as printed on the keyboard.
        { touches: qsTr("Début · Fin"), action: qsTr("Début ou fin du chapitre") },
        { touches: "Ctrl+A", action: qsTr("Sélectionner tous les versets du chapitre") },
        { touches: "Ctrl+C", action: qsTr("Copier les versets sélectionnés") },
        //: The Escape, Alt+Left arrow and Backspace keys, joined by "·", as printed on the keyboard.
        { touches: qsTr("Échap · Alt+← · Retour arrière"), action: qsTr("Revenir en arrière") },
        { touches: "Ctrl+1 … Ctrl+5", action: qsTr("Changer d'onglet") },
        { touches: "Ctrl+F", action: qsTr("Rechercher") },
        { touches: "Ctrl+L", action: qsTr("Aller à un passage (Jean 3:16)") },
        { touches: "Ctrl+,", action: qsTr("Paramètres") },
        { touches: "Ctrl++ · Ctrl+- · Ctrl+0", action: qsTr("Agrandir, réduire ou rétablir le texte") },
        { touches: "F11", action: qsTr("Plein écran") },
        { touches: "F1", action: qsTr("Cette liste") },
        { touches: "Ctrl+Q", action: qsTr("Quitter") }
    ]

    contentItem: ListView {
        objectName: "listeRaccourcis"
        implicitHeight: contentHeight
        clip: true
        model: feuille.raccourcis
        spacing: 6
        ScrollBar.vertical: ScrollBar {}
        delegate: RowLayout {
            id: ligne
            required property var modelData
            width: ListView.view.width
            spacing: 16
            Label {
                Layout.preferredWidth: 170
                text: ligne.modelData.touches
                font.bold: true
                color: AppTheme.actuel.texte
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: ligne.modelData.action
                color: AppTheme.actuel.texte
                wrapMode: Text.Wrap
            }
        }
    }
}
