pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The home tab. Its content (verse of the day, tract of the day) comes with its own screen.
Page {
    id: ecran

    // Asks the main screen to open its side drawer.
    signal menuDemande()

    background: Rectangle {
        color: AppTheme.actuel.fond
        Behavior on color {
            ColorAnimation { duration: AppTheme.dureeTransition }
        }
    }

    header: BarreTitre {
        titre: "Sefalu"
        onMenuDemande: ecran.menuDemande()
    }

    EcranProvisoire {
        anchors.fill: parent
        icone: "home"
        titre: qsTr("Accueil")
    }
}
