pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// One short line on a screen that would otherwise ask the network: the reader's "offline
// only" switch is on, so what needs the server stays quiet instead of failing.
Label {
    objectName: "ligneHorsLigne"
    visible: HorsLigneProvider.actif
    text: qsTr("Hors ligne uniquement : rien n'est demandé au réseau.")
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    color: AppTheme.actuel.texteSecondaire
    font.pixelSize: 12
}
