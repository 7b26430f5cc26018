pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The chapter audio button of the reading screen's top bar: headphones to listen, pause or
// play for the chapter loaded, a ring while its audio downloads or is readied to play (the
// first press of a run also loads the audio library), an error mark after a failure.
ToolButton {
    id: bouton

    // The chapter shown: Bible language, book abbreviation and chapter, and its reference.
    property string langue
    property string livre
    property int chapitre
    property string titre

    readonly property bool actif: AudioProvider.chapitreActif > 0 && AudioProvider.langueActive === langue
                                  && AudioProvider.livreActif === livre && AudioProvider.chapitreActif === chapitre
    readonly property int statut: actif ? AudioProvider.statut : AudioProvider.Inactif
    readonly property bool enTelechargement: statut === AudioProvider.Telechargement
    readonly property bool occupe: actif && AudioProvider.enPreparation && !enTelechargement

    focusPolicy: Qt.TabFocus
    enabled: livre !== ""
    Material.foreground: AppTheme.actuel.barreTitreTexte
    Accessible.name: {
        if (occupe)
            return qsTr("Préparation de l'audio...")
        switch (statut) {
        case AudioProvider.Telechargement:
            return qsTr("Téléchargement de l'audio...")
        case AudioProvider.Lecture:
            return qsTr("Pause")
        case AudioProvider.Pause:
            return qsTr("Lecture")
        case AudioProvider.SansAudio:
            return qsTr("Pas d'audio pour ce chapitre")
        default:
            return qsTr("Écouter ce chapitre")
        }
    }
    Infobulle {
        text: bouton.Accessible.name
    }

    contentItem: Item {
        implicitWidth: 24
        implicitHeight: 24

        Icone {
            anchors.centerIn: parent
            visible: !bouton.enTelechargement && !bouton.occupe
            taille: 24
            color: AppTheme.actuel.barreTitreTexte
            // Dimmed for a chapter that the server has no audio for.
            opacity: bouton.statut === AudioProvider.SansAudio ? 0.5 : 1
            nom: {
                switch (bouton.statut) {
                case AudioProvider.Lecture:
                    return "pause_circle"
                case AudioProvider.Pause:
                    return "play_circle"
                case AudioProvider.Erreur:
                    return "error_outline"
                default:
                    return "headphones"
                }
            }
        }
        // The part received, or a turning ring until the server says how much will come.
        IndicateurProgresCirculaire {
            anchors.centerIn: parent
            width: 18
            height: 18
            visible: bouton.enTelechargement && AudioProvider.progressionTelechargement > 0
            valeur: AudioProvider.progressionTelechargement
            couleur: AppTheme.actuel.barreTitreTexte
        }
        BusyIndicator {
            objectName: "audioOccupe"
            anchors.centerIn: parent
            width: 26
            height: 26
            visible: (bouton.enTelechargement && AudioProvider.progressionTelechargement <= 0) || bouton.occupe
            running: visible
            Material.accent: AppTheme.actuel.barreTitreTexte
        }
    }

    onClicked: {
        if (!enTelechargement && !occupe)
            AudioProvider.ouvrirChapitre(langue, livre, chapitre, titre)
    }
}
