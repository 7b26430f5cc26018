pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The date picker: a month at a time, from yesterday to two years ahead. A chosen day is
// handed on at midnight, local time; closing without a choice changes nothing.
Dialog {
    id: dialog

    property date premier: new Date(Date.now() - 86400000)
    property date dernier: new Date(Date.now() + 730 * 86400000)
    property int mois: 0
    property int annee: 2025
    property var _rappel: null

    function ouvrirPour(initiale: date, rappel) {
        const maintenant = Date.now()
        premier = new Date(maintenant - 86400000)
        dernier = new Date(maintenant + 730 * 86400000)
        mois = initiale.getMonth()
        annee = initiale.getFullYear()
        _rappel = rappel
        open()
    }

    function avancer(pas: int) {
        const d = new Date(annee, mois + pas, 1)
        mois = d.getMonth()
        annee = d.getFullYear()
    }

    function choisir(jour: date) {
        const minuit = new Date(jour.getFullYear(), jour.getMonth(), jour.getDate())
        const premierJour = new Date(premier.getFullYear(), premier.getMonth(), premier.getDate())
        if (minuit < premierJour || minuit > dernier)
            return
        const rappel = _rappel
        close()
        if (rappel)
            rappel(minuit)
    }

    objectName: "selecteurDate"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: _rappel = null

    ColumnLayout {
        anchors.fill: parent
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "moisPrecedent"
                focusPolicy: Qt.TabFocus
                text: "‹"
                onClicked: dialog.avancer(-1)
            }
            Label {
                objectName: "moisAffiche"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: grille.locale.standaloneMonthName(dialog.mois) + " " + dialog.annee
                font.bold: true
            }
            ToolButton {
                objectName: "moisSuivant"
                focusPolicy: Qt.TabFocus
                text: "›"
                onClicked: dialog.avancer(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: grille.locale
        }
        MonthGrid {
            id: grille
            objectName: "grilleMois"
            Layout.fillWidth: true
            month: dialog.mois
            year: dialog.annee
            locale: Qt.locale(LocaleProvider.langue)
            onClicked: jour => dialog.choisir(jour)
            delegate: Label {
                required property var model
                objectName: "jour_" + model.day
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: model.month === grille.month ? 1 : 0.3
                text: model.day
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "annulerDate"
            focusPolicy: Qt.TabFocus
            flat: true
            text: qsTr("Annuler")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
