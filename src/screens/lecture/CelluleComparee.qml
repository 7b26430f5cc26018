pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The second Bible's cell of a verse row, beside the first Bible's cell: the verse in the
// same style, or nothing when that Bible lacks the verse. It is read only: selecting,
// highlighting and copying act on the first Bible.
Item {
    id: cellule

    property int verset
    property string texte
    // The verse as the row draws it (its number in bold, the text escaped).
    property string texteStyle
    property bool present: false
    property font police

    implicitHeight: visible && present ? paragraphe.implicitHeight : 0
    Accessible.role: Accessible.StaticText
    Accessible.name: present ? qsTr("Verset %1 : %2").arg(verset).arg(texte) : ""

    Label {
        id: paragraphe
        objectName: "texteVersetCompare"
        x: 8
        width: parent.width - 16
        visible: cellule.present
        textFormat: Text.StyledText
        text: cellule.present ? cellule.texteStyle : ""
        wrapMode: Text.Wrap
        font: cellule.police
        lineHeight: AppTheme.actuel.hauteurLigne
        color: AppTheme.actuel.texte
        Accessible.ignored: true
    }
}
