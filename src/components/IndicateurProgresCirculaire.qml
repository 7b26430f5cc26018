pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Sefalu

// A small ring filled clockwise from the top to `valeur` (0 to 1): the progress of a download.
Item {
    id: indicateur

    property real valeur: 0
    property real epaisseur: 2
    property color couleur: AppTheme.actuel.accent

    implicitWidth: 20
    implicitHeight: 20

    Accessible.role: Accessible.ProgressBar
    Accessible.name: Math.round(Math.max(0, Math.min(1, indicateur.valeur)) * 100) + " %"

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: Qt.rgba(indicateur.couleur.r, indicateur.couleur.g, indicateur.couleur.b, 0.2)
            strokeWidth: indicateur.epaisseur
            fillColor: "transparent"
            PathAngleArc {
                centerX: indicateur.width / 2
                centerY: indicateur.height / 2
                radiusX: (Math.min(indicateur.width, indicateur.height) - indicateur.epaisseur) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: indicateur.couleur
            strokeWidth: indicateur.epaisseur
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: indicateur.width / 2
                centerY: indicateur.height / 2
                radiusX: (Math.min(indicateur.width, indicateur.height) - indicateur.epaisseur) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, indicateur.valeur))
            }
        }
    }
}
