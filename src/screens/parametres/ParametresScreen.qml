pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The settings tab. The settings page takes this place.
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
        titre: qsTr("Paramètres")
        onMenuDemande: ecran.menuDemande()
    }

    EcranProvisoire {
        anchors.fill: parent
        icone: "settings"
        titre: qsTr("Paramètres")
    }
}
