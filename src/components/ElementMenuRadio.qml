import QtQuick
import QtQuick.Controls.Material

// A menu entry that is one of several choices: a round mark, filled on the one in force.
// The entries of one menu share a ButtonGroup, so that choosing the entry in force again
// leaves it chosen.
MenuItem {
    id: element

    checkable: true

    indicator: Rectangle {
        x: element.mirrored ? element.width - width - element.rightPadding : element.leftPadding
        y: element.topPadding + (element.availableHeight - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: element.checked ? element.Material.accentColor : element.Material.secondaryTextColor

        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: width / 2
            color: parent.border.color
            visible: element.checked
        }
    }
}
