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
    Overlay.modal: VoileModal {}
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
                text: grille.langue.standaloneMonthName(dialog.mois) + " " + dialog.annee
                font.bold: true
            }
            ToolButton {
                objectName: "moisSuivant"
                focusPolicy: Qt.TabFocus
                text: "›"
                onClicked: dialog.avancer(1)
            }
        }
        // Six weeks from the Monday on or before the 1st.
        Grid {
            id: grille
            objectName: "grilleMois"
            Layout.alignment: Qt.AlignHCenter
            columns: 7
            spacing: 2
            readonly property var langue: Qt.locale(LocaleProvider.langue)
            readonly property date depart: {
                const premier = new Date(dialog.annee, dialog.mois, 1)
                return new Date(dialog.annee, dialog.mois, 1 - (premier.getDay() + 6) % 7)
            }

            Repeater {
                model: 7
                delegate: Label {
                    required property int index
                    width: 36
                    horizontalAlignment: Text.AlignHCenter
                    text: grille.langue.dayName((index + 1) % 7, Locale.NarrowFormat)
                    color: AppTheme.actuel.texteSecondaire
                }
            }
            Repeater {
                model: 42
                delegate: ToolButton {
                    id: jour
                    required property int index
                    readonly property date date: new Date(grille.depart.getFullYear(), grille.depart.getMonth(),
                                                          grille.depart.getDate() + index)
                    readonly property bool duMois: date.getMonth() === dialog.mois
                    objectName: duMois ? "jour_" + date.getDate() : ""
                    width: 36
                    height: 36
                    padding: 0
                    focusPolicy: Qt.TabFocus
                    opacity: duMois ? 1 : 0.35
                    text: date.getDate()
                    onClicked: dialog.choisir(jour.date)
                }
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
