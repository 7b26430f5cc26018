pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Sefalu

// The raised button of the app: brand background, white text, rounded corners.
Button {
    id: bouton
    // Said from its text, also when a screen reader connects after it was made.
    Accessible.name: text
    focusPolicy: Qt.TabFocus

    leftPadding: AppTheme.actuel.margeBoutonHorizontale
    rightPadding: AppTheme.actuel.margeBoutonHorizontale
    topPadding: AppTheme.actuel.margeBoutonVerticale
    bottomPadding: AppTheme.actuel.margeBoutonVerticale
    topInset: 0
    bottomInset: 0
    Material.elevation: down ? 4 : 1

    contentItem: Label {
        text: bouton.text
        font: bouton.font
        color: AppTheme.actuel.boutonTexte
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitHeight: 48
        radius: AppTheme.actuel.rayonBouton
        color: bouton.enabled ? AppTheme.actuel.bouton : Qt.rgba(0.5, 0.5, 0.5, 0.3)
        opacity: bouton.down ? 0.88 : 1
        layer.enabled: bouton.enabled && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect {
            elevation: bouton.Material.elevation
        }
    }
}
