pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Shapes
import Sefalu

// The active plan's progress at a glance: a ring filled clockwise from the top with the
// chapters read, a paler arc up to the chapters expected by now and a tick where that
// expectation stands; in its centre a text of one or two lines, the first in large type.
Item {
    id: anneau

    // Read and expected, each from 0 to 1.
    property real valeur: 0
    property real attendu: 0
    property color couleur: AppTheme.actuel.secondaire
    property real epaisseur: 10
    // "12 %\nlus": the first line large, what follows the line break small.
    property string texte: Math.round(anneau._lu * 100) + " %"
    readonly property int _saut: texte.indexOf("\n")

    readonly property real _lu: Math.max(0, Math.min(1, valeur))
    readonly property real _attendu: Math.max(0, Math.min(1, attendu))
    readonly property real _rayon: (Math.min(width, height) - epaisseur) / 2

    implicitWidth: 112
    implicitHeight: 112

    Accessible.role: Accessible.ProgressBar
    Accessible.name: texte.replace("\n", " ")

    Shape {
        anchors.fill: parent
        antialiasing: true

        // The track.
        ShapePath {
            strokeColor: AppTheme.actuel.sombre ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.08)
            strokeWidth: anneau.epaisseur
            fillColor: "transparent"
            PathAngleArc {
                centerX: anneau.width / 2
                centerY: anneau.height / 2
                radiusX: anneau._rayon
                radiusY: anneau._rayon
                startAngle: 0
                sweepAngle: 360
            }
        }
        // Expected by now.
        ShapePath {
            strokeColor: Qt.rgba(anneau.couleur.r, anneau.couleur.g, anneau.couleur.b, 0.3)
            strokeWidth: anneau.epaisseur
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: anneau.width / 2
                centerY: anneau.height / 2
                radiusX: anneau._rayon
                radiusY: anneau._rayon
                startAngle: -90
                sweepAngle: 360 * anneau._attendu
            }
        }
        // Read.
        ShapePath {
            strokeColor: anneau._lu > 0 ? anneau.couleur : "transparent"
            strokeWidth: anneau.epaisseur
            fillColor: "transparent"
            capStyle: anneau._lu >= 1 ? ShapePath.FlatCap : ShapePath.RoundCap
            PathAngleArc {
                centerX: anneau.width / 2
                centerY: anneau.height / 2
                radiusX: anneau._rayon
                radiusY: anneau._rayon
                startAngle: -90
                sweepAngle: 360 * anneau._lu
                Behavior on sweepAngle {
                    NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
                }
            }
        }
    }

    // The tick of the expected position, across the ring.
    Rectangle {
        objectName: "repereAttendu"
        visible: anneau._attendu > 0 && anneau._attendu < 1
        width: 3
        height: anneau.epaisseur + 6
        radius: 1.5
        color: AppTheme.actuel.texte
        x: anneau.width / 2 - width / 2
        y: anneau.height / 2 - anneau._rayon - height / 2
        transform: Rotation {
            origin.x: 1.5
            origin.y: anneau._rayon + (anneau.epaisseur + 6) / 2
            angle: 360 * anneau._attendu
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 0
        Label {
            objectName: "pourcentageAnneau"
            anchors.horizontalCenter: parent.horizontalCenter
            text: anneau._saut < 0 ? anneau.texte : anneau.texte.substring(0, anneau._saut)
            color: AppTheme.actuel.texte
            font.pixelSize: Math.round(anneau.height * 0.2)
            font.bold: true
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "legendeAnneau"
            visible: text.length > 0
            text: anneau._saut < 0 ? "" : anneau.texte.substring(anneau._saut + 1)
            color: AppTheme.actuel.texteSecondaire
            font.pixelSize: 11
        }
    }
}
