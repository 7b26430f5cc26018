pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The last weeks as a small calendar, one square per day, oldest first and today last:
// gold for a day with a chapter read, today ringed. The columns keep their weekday, named
// above them.
Item {
    id: calendrier

    // Maps {date, jour, lu, aujourdhui}, oldest first, a whole number of weeks.
    property var jours: []

    readonly property int _colonnes: 7
    readonly property real _ecart: 6
    readonly property real _cote: Math.min(34, (width - (_colonnes - 1) * _ecart) / _colonnes)

    implicitHeight: grille.y + grille.height

    // A calendar date reaches QML as midnight, in UTC or in local time depending on the
    // conversion: its weekday is read in the matching zone.
    function _jourSemaine(date): int {
        const d = new Date(date)
        return d.getUTCHours() === 0 && d.getUTCMinutes() === 0 ? d.getUTCDay() : d.getDay()
    }
    Accessible.role: Accessible.Table
    Accessible.name: qsTr("Jours de lecture des quatre dernières semaines")

    Row {
        id: enTete
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: calendrier._ecart
        Repeater {
            model: calendrier.jours.slice(0, calendrier._colonnes)
            Label {
                required property var modelData
                width: calendrier._cote
                horizontalAlignment: Text.AlignHCenter
                text: Qt.locale(LocaleProvider.langue).dayName(calendrier._jourSemaine(modelData.date), Locale.NarrowFormat)
                color: AppTheme.actuel.texteSecondaire
                font.pixelSize: 11
            }
        }
    }

    Grid {
        id: grille
        anchors.top: enTete.bottom
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        columns: calendrier._colonnes
        spacing: calendrier._ecart

        Repeater {
            model: calendrier.jours
            Rectangle {
                id: jour
                required property var modelData
                required property int index
                objectName: "jourCalendrier_" + index
                readonly property bool lu: modelData.lu
                width: calendrier._cote
                height: calendrier._cote
                radius: 7
                color: lu ? AppTheme.actuel.secondaire
                          : AppTheme.actuel.sombre ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.045)
                border.width: modelData.aujourdhui ? 2 : 0
                border.color: AppTheme.actuel.sombre ? AppTheme.actuel.accent : AppTheme.actuel.primaire

                Label {
                    anchors.centerIn: parent
                    text: jour.modelData.jour
                    color: jour.lu ? "#FFFFFF" : AppTheme.actuel.texteSecondaire
                    font.pixelSize: 11
                    font.bold: jour.lu || jour.modelData.aujourdhui
                }
            }
        }
    }
}
