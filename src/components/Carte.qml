pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Sefalu

// A card: white (or the dark surface) with rounded corners and a light shadow.
Pane {
    id: carte

    padding: 20
    Material.elevation: AppTheme.actuel.elevationCarte

    background: Rectangle {
        radius: AppTheme.actuel.rayonCarte
        color: AppTheme.actuel.carte
        Behavior on color {
            ColorAnimation { duration: AppTheme.dureeTransition }
        }
        // The software renderer draws no shadows: a hairline keeps the card's edge visible.
        readonly property bool ombre: carte.Material.elevation > 0 && GraphicsInfo.api !== GraphicsInfo.Software
        border.width: ombre ? 0 : 1
        border.color: AppTheme.actuel.separateur
        layer.enabled: ombre
        layer.effect: ElevationEffect {
            elevation: carte.Material.elevation
        }
    }
}
