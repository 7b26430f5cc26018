pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The mini player under the chapter text, for the chapter shown when its audio is the
// active one: its download, its failure, or play/pause, position, speed, sleep timer and close.
Rectangle {
    id: lecteur

    property string langue
    property string livre
    property int chapitre

    readonly property bool actif: AudioProvider.chapitreActif > 0 && AudioProvider.langueActive === langue
                                  && AudioProvider.livreActif === livre && AudioProvider.chapitreActif === chapitre
    readonly property int statut: actif ? AudioProvider.statut : AudioProvider.Inactif
    readonly property bool charge: statut === AudioProvider.Lecture || statut === AudioProvider.Pause
                                   || statut === AudioProvider.Pret

    visible: livre !== "" && statut !== AudioProvider.Inactif
    implicitHeight: visible ? (charge ? 72 : 52) : 0
    color: statut === AudioProvider.Erreur || statut === AudioProvider.SansAudio ? AppTheme.actuel.conteneurErreur
         : statut === AudioProvider.Telechargement ? AppTheme.actuel.conteneurPrimaire
         : AppTheme.actuel.surfaceConteneurHaute

    // The top edge, so the bar stands apart from the text above it.
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: AppTheme.actuel.separateur
    }

    RowLayout {
        objectName: "barreTelechargement"
        anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
        visible: lecteur.statut === AudioProvider.Telechargement
        spacing: 12

        BusyIndicator {
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            running: parent.visible
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Téléchargement de l'audio...")
            color: AppTheme.actuel.surConteneurPrimaire
            elide: Text.ElideRight
        }
    }

    RowLayout {
        objectName: "barreErreur"
        anchors { fill: parent; leftMargin: 16; rightMargin: 4 }
        visible: lecteur.statut === AudioProvider.Erreur || lecteur.statut === AudioProvider.SansAudio
        spacing: 12

        Icone {
            nom: "error_outline"
            taille: 22
            color: AppTheme.actuel.surConteneurErreur
        }
        Label {
            Layout.fillWidth: true
            objectName: "texteErreur"
            text: lecteur.statut === AudioProvider.SansAudio ? qsTr("Pas d'audio pour ce chapitre")
                                                             : qsTr("Audio indisponible pour ce chapitre")
            color: AppTheme.actuel.surConteneurErreur
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        BoutonFermerAudio {
            couleur: AppTheme.actuel.surConteneurErreur
        }
    }

    RowLayout {
        objectName: "commandes"
        anchors { fill: parent; leftMargin: 4; rightMargin: 4 }
        visible: lecteur.charge
        spacing: 0

        ToolButton {
            objectName: "boutonLecturePause"
            focusPolicy: Qt.TabFocus
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            Accessible.name: lecteur.statut === AudioProvider.Lecture
                             //: The mini player's button while the chapter's audio plays: pauses it.
                             ? qsTr("Mettre l'audio en pause")
                             //: The mini player's button while the chapter's audio is paused: plays it.
                             : qsTr("Écouter le chapitre")
            contentItem: Icone {
                nom: lecteur.statut === AudioProvider.Lecture ? "pause_circle" : "play_circle"
                taille: 40
                color: AppTheme.actuel.accent
            }
            onClicked: AudioProvider.basculerLecture()
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: -6

            Slider {
                id: curseur
                objectName: "curseurPosition"
                Layout.fillWidth: true
                focusPolicy: Qt.TabFocus
                from: 0
                to: Math.max(AudioProvider.duree, 1)
                enabled: AudioProvider.duree >= 1
                stepSize: 0
                //: The mini player's slider: where the audio is in the chapter.
                Accessible.name: qsTr("Position dans l'audio du chapitre")
                // Follows the player, except under the reader's hand.
                Binding on value {
                    when: !curseur.pressed
                    value: AudioProvider.duree >= 1 ? Math.max(0, Math.min(AudioProvider.position, AudioProvider.duree)) : 0
                    restoreMode: Binding.RestoreNone
                }
                onMoved: AudioProvider.seek(Math.round(value))
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                Label {
                    objectName: "positionTexte"
                    text: AudioProvider.formatDuree(curseur.pressed ? curseur.value : AudioProvider.position)
                    font.pixelSize: 11
                    color: AppTheme.actuel.texteSecondaire
                }
                // Under the slider, where a sentence has room, what the sleep timer will do.
                Label {
                    objectName: "minuterieRestante"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    visible: boutonMinuterie.armee
                    font.pixelSize: 11
                    color: AppTheme.actuel.accent
                    text: AudioProvider.minuterie === AudioProvider.FinChapitre
                          //: Under the audio's slider: the sleep timer stops playback when the chapter ends.
                          ? qsTr("Arrêt à la fin du chapitre")
                          //: Under the audio's slider: the sleep timer stops playback in this many minutes.
                          : qsTr("Arrêt dans %n minute(s)", "", Math.ceil(AudioProvider.minuterieRestante / 60000))
                }
                Item {
                    Layout.fillWidth: true
                    visible: !boutonMinuterie.armee
                }
                Label {
                    objectName: "dureeTexte"
                    text: AudioProvider.formatDuree(AudioProvider.duree)
                    font.pixelSize: 11
                    color: AppTheme.actuel.texteSecondaire
                }
            }
        }

        ToolButton {
            id: boutonVitesse
            objectName: "boutonVitesse"
            focusPolicy: Qt.TabFocus
            Layout.preferredWidth: 52
            text: lecteur.formatVitesse(AudioProvider.vitesse)
            font.pixelSize: 13
            font.bold: true
            Material.foreground: AppTheme.actuel.texte
            Accessible.name: qsTr("Vitesse de lecture")
            // Not over its own menu once open.
            ToolTip.visible: hovered && !menuVitesse.visible
            ToolTip.delay: 600
            ToolTip.text: qsTr("Vitesse de lecture")
            onClicked: menuVitesse.open()

            ButtonGroup { id: groupeVitesse }

            MenuFlottant {
                id: menuVitesse
                objectName: "menuVitesse"
                y: -height
                Repeater {
                    model: AudioProvider.vitesses
                    ElementMenuRadio {
                        required property real modelData
                        ButtonGroup.group: groupeVitesse
                        text: lecteur.formatVitesse(modelData)
                        checked: Math.abs(AudioProvider.vitesse - modelData) < 0.001
                        onTriggered: AudioProvider.changerVitesse(modelData)
                    }
                }
            }
        }

        ToolButton {
            id: boutonMinuterie
            objectName: "boutonMinuterie"
            focusPolicy: Qt.TabFocus
            readonly property bool armee: AudioProvider.minuterie !== AudioProvider.Aucune
            Layout.preferredWidth: 44
            Accessible.name: qsTr("Minuterie de sommeil")
            ToolTip.visible: hovered && !menuMinuterie.visible
            ToolTip.delay: 600
            ToolTip.text: qsTr("Minuterie de sommeil")
            contentItem: Icone {
                nom: "bedtime"
                taille: 22
                color: boutonMinuterie.armee ? AppTheme.actuel.accent : AppTheme.actuel.texteSecondaire
            }
            onClicked: menuMinuterie.open()

            ButtonGroup { id: groupeMinuterie }

            MenuFlottant {
                id: menuMinuterie
                objectName: "menuMinuterie"
                y: -height
                Repeater {
                    model: [
                        //: Sleep timer menu: no timer (feminine, agreeing with "minuterie").
                        { valeur: AudioProvider.Aucune, texte: qsTr("Désactivée") },
                        //: Sleep timer menu: stop playback when the chapter ends.
                        { valeur: AudioProvider.FinChapitre, texte: qsTr("Fin du chapitre") },
                        { valeur: AudioProvider.Minutes15, texte: qsTr("%n minute(s)", "", 15) },
                        { valeur: AudioProvider.Minutes30, texte: qsTr("%n minute(s)", "", 30) },
                        { valeur: AudioProvider.Minutes60, texte: qsTr("%n minute(s)", "", 60) }
                    ]
                    ElementMenuRadio {
                        required property var modelData
                        ButtonGroup.group: groupeMinuterie
                        text: modelData.texte
                        checked: AudioProvider.minuterie === modelData.valeur
                        onTriggered: AudioProvider.reglerMinuterie(modelData.valeur)
                    }
                }
            }
        }

        BoutonFermerAudio {
            couleur: AppTheme.actuel.texteSecondaire
        }
    }

    // "1×", "1,25×" in the interface language.
    function formatVitesse(vitesse) {
        return Number(vitesse).toLocaleString(LocaleProvider.locale, "f", vitesse * 100 % 10 === 0 ? (vitesse % 1 === 0 ? 0 : 1) : 2) + "×"
    }

    component BoutonFermerAudio: ToolButton {
        id: fermer
        property color couleur
        objectName: "boutonFermerAudio"
        focusPolicy: Qt.TabFocus
        Accessible.name: qsTr("Fermer")
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: qsTr("Fermer")
        contentItem: Icone {
            nom: "close"
            taille: 22
            color: fermer.couleur
        }
        onClicked: AudioProvider.arreter()
    }
}
