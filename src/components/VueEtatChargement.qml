pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// What a screen shows instead of its content while that content loads, when there is
// nothing to show, and when loading failed (with a button to try again). Hidden once
// the content is ready. Centre it over the content it stands for.
Item {
    id: vue

    // The state object's `etat`; null shows nothing.
    property EtatChargement etat: null
    // Text colour, for a piece drawn over a picture or a coloured card.
    property color couleurTexte: AppTheme.actuel.texteSecondaire
    // Shown under the spinner while loading, when not empty.
    property string texteChargement
    // Shown when there is nothing to show, in place of the state object's message.
    property string texteVide
    // Offers the retry when empty too: for content that a network failure leaves empty.
    property bool reessayerSiVide: false

    readonly property int statut: etat ? etat.statut : EtatChargement.Pret

    visible: statut !== EtatChargement.Pret
    implicitWidth: colonne.implicitWidth
    implicitHeight: colonne.implicitHeight

    ColumnLayout {
        id: colonne
        anchors.centerIn: parent
        width: Math.min(vue.width, 520)
        spacing: 12

        BusyIndicator {
            objectName: "chargement"
            Layout.alignment: Qt.AlignHCenter
            running: vue.visible && vue.statut === EtatChargement.Chargement
            visible: running
        }

        Label {
            objectName: "messageEtat"
            Layout.fillWidth: true
            visible: text.length > 0
            textFormat: Text.PlainText
            text: vue.statut === EtatChargement.Chargement ? vue.texteChargement
                : vue.statut === EtatChargement.Vide && vue.texteVide !== "" ? vue.texteVide
                : (vue.etat ? vue.etat.message : "")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: vue.couleurTexte
            font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
        }

        Button {
            objectName: "reessayer"
            Layout.alignment: Qt.AlignHCenter
            visible: vue.statut === EtatChargement.Echec || (vue.reessayerSiVide && vue.statut === EtatChargement.Vide)
            focusPolicy: Qt.TabFocus
            flat: true
            text: qsTr("Réessayer")
            Material.foreground: vue.couleurTexte
            onClicked: vue.etat.reessayer()
        }
    }
}
