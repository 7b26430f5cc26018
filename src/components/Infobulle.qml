import QtQuick
import QtQuick.Controls.Material

// The tooltip of the button it is put in, shown while the pointer rests on it. Its own,
// not the shared `ToolTip.text`: that one shows the text it had when the pointer came in,
// and a button whose action changes its text at once (play becomes pause) would show the
// old one.
ToolTip {
    objectName: "infobulle"
    visible: parent !== null && parent.hovered
    delay: 600
}
