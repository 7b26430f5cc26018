pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Where the reader stands, to be seen at a glance: the active plan's ring (read, and the
// mark of what is expected by now, red when behind), the streak of reading days, the
// chapters read over every plan, and the last four weeks with the days read.
Carte {
    id: carte

    padding: 16

    readonly property var plan: PlanLectureProvider.planActif
    readonly property int lus: PlanLectureProvider.chapitresLusPlanActif
    readonly property int attendus: PlanLectureProvider.chapitresAttendusPlanActif
    readonly property int total: plan ? plan.totalChapitres : 0
    readonly property bool enRetard: plan !== null && lus < attendus
    readonly property int retard: Math.max(0, attendus - lus)

    ColumnLayout {
        width: parent.width
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            AnneauProgression {
                id: anneau
                objectName: "anneau"
                visible: carte.plan !== null
                Layout.preferredWidth: 104
                Layout.preferredHeight: 104
                valeur: carte.total > 0 ? carte.lus / carte.total : 0
                attendu: carte.total > 0 ? carte.attendus / carte.total : 0
                couleur: carte.enRetard ? AppTheme.actuel.erreur : AppTheme.actuel.secondaire
                //: Inside the progress ring of the active plan, on two lines: the share of its
                //: chapters read (%1, a whole percentage) in large type, then what it counts in small type.
                texte: qsTr("%1 %\nlus").arg(Math.round(Math.max(0, Math.min(1, anneau.valeur)) * 100))
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    // Drawn from the icon font: an emoji needs a colour font the system may lack.
                    Icone {
                        objectName: "flamme"
                        nom: "local_fire_department"
                        taille: 26
                        color: PlanLectureProvider.streakJours > 0 ? "#E8710A" : AppTheme.actuel.texteSecondaire
                    }
                    Label {
                        objectName: "serie"
                        Layout.fillWidth: true
                        //: The reading streak's figure, in large type: consecutive days with a chapter read.
                        text: qsTr("%n jour(s)", "", PlanLectureProvider.streakJours)
                        color: PlanLectureProvider.streakJours > 0 ? AppTheme.actuel.texte : AppTheme.actuel.texteSecondaire
                        font.pixelSize: 22
                        font.bold: true
                        elide: Text.ElideRight
                    }
                }
                Label {
                    Layout.fillWidth: true
                    //: Caption under the reading streak's figure.
                    text: qsTr("Série de lecture en cours")
                    color: AppTheme.actuel.texteSecondaire
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "totalLus"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    //: Chapters read over every plan.
                    text: qsTr("%n chapitre(s) lu(s) en tout", "", PlanLectureProvider.totalChapitresLus)
                    color: AppTheme.actuel.texte
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
                // The active plan against its schedule.
                Label {
                    objectName: "etatCalendrier"
                    Layout.fillWidth: true
                    visible: carte.plan !== null
                    text: PlanLectureProvider.planActifTermine
                          //: The active plan has every chapter read.
                          ? qsTr("Plan terminé")
                          : carte.enRetard
                          //: The active plan against its schedule: chapters fewer than expected by now.
                          ? qsTr("%n chapitre(s) de retard", "", carte.retard)
                          : carte.lus > carte.attendus
                          //: The active plan against its schedule: chapters more than expected by now.
                          ? qsTr("%n chapitre(s) d'avance", "", carte.lus - carte.attendus)
                          //: The active plan against its schedule: exactly what is expected by now is read.
                          : qsTr("Dans les temps")
                    color: carte.enRetard ? AppTheme.actuel.erreur
                           : AppTheme.actuel.sombre ? AppTheme.actuel.accent : AppTheme.actuel.primaire
                    font.pixelSize: 13
                    font.bold: carte.enRetard
                    wrapMode: Text.Wrap
                }
            }
        }

        CalendrierLecture {
            objectName: "calendrier"
            Layout.fillWidth: true
            jours: PlanLectureProvider.joursRecents
        }
    }
}
