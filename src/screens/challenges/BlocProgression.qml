pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The reader's chapters in a joined challenge, with +1 and +5.
Pane {
    id: bloc

    property int chapitresLus: 0
    property bool occupe: false

    signal ajouter(int n)

    padding: 16
    background: Rectangle {
        radius: AppTheme.actuel.rayonCarte
        color: Qt.rgba(AppTheme.actuel.primaire.r, AppTheme.actuel.primaire.g, AppTheme.actuel.primaire.b, 0.08)
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12
        Label {
            objectName: "texteProgression"
            Layout.fillWidth: true
            text: qsTr("Ta progression : %n chapitre(s) lu(s)", "", bloc.chapitresLus)
            font.weight: Font.DemiBold
            color: AppTheme.actuel.texte
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Button {
                objectName: "plusUn"
                Layout.fillWidth: true
                focusPolicy: Qt.TabFocus
                flat: true
                enabled: !bloc.occupe
                text: qsTr("+1 chapitre")
                onClicked: bloc.ajouter(1)
            }
            Button {
                objectName: "plusCinq"
                Layout.fillWidth: true
                focusPolicy: Qt.TabFocus
                flat: true
                enabled: !bloc.occupe
                text: qsTr("+5 chapitres")
                onClicked: bloc.ajouter(5)
            }
        }
    }
}
