pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The card of one plan in the plans tab: its kind and name, a bar of the chapters read
// (red when behind schedule), the figures, the planned end, and the edit and delete
// buttons. A tap elsewhere on the card opens the plan's days. Built from a row of
// PlanLectureProvider.plans.
ItemDelegate {
    id: carte

    required property int index
    required property int planId
    required property string nom
    required property bool actif
    required property bool personnalise
    required property int totalChapitres
    required property int chapitresLus
    required property real pourcentage
    required property int pourcentageArrondi
    required property bool enRetard
    required property date dateFinPrevue
    required property bool echeanceDepassee

    // The keyboard's current card in the list: drawn with a focus ring.
    property bool surbrillance: false

    signal ouvertureDemandee()
    signal modificationDemandee()
    signal suppressionDemandee()

    objectName: "plan_" + planId
    focusPolicy: Qt.NoFocus
    padding: 16
    bottomPadding: 8

    Accessible.role: Accessible.Button
    Accessible.name: nom

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: AppTheme.actuel.rayonCarte
            color: carte.down ? Qt.darker(AppTheme.actuel.carte, AppTheme.actuel.sombre ? 0.85 : 1.05)
                              : AppTheme.actuel.carte
            border.width: carte.actif ? 2 : 1
            border.color: carte.actif ? AppTheme.actuel.primaire : AppTheme.actuel.separateur
        }
        // The keyboard focus ring, outside the card's own border.
        Rectangle {
            objectName: "surbrillance"
            anchors.fill: parent
            anchors.margins: -4
            radius: AppTheme.actuel.rayonCarte + 4
            color: "transparent"
            border.width: 2
            border.color: AppTheme.actuel.accent
            visible: carte.surbrillance
        }
    }

    contentItem: ColumnLayout {
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Icone {
                objectName: "iconePlan"
                nom: carte.personnalise ? "tune" : "menu_book"
                color: AppTheme.actuel.sombre ? AppTheme.actuel.accent : AppTheme.actuel.primaire
            }
            Label {
                objectName: "nomPlan"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: carte.nom
                color: AppTheme.actuel.texte
                font.pixelSize: 16
                font.bold: true
                elide: Text.ElideRight
            }
            Label {
                objectName: "pastilleActif"
                visible: carte.actif
                //: Chip on the card of the plan being followed (a reading plan, masculine in French).
                text: qsTr("Actif")
                color: AppTheme.actuel.surPrimaire
                font.pixelSize: 12
                font.bold: true
                leftPadding: 10
                rightPadding: 10
                topPadding: 3
                bottomPadding: 3
                background: Rectangle {
                    radius: height / 2
                    color: AppTheme.actuel.primaire
                }
            }
        }

        // 8 pixels high, rounded ends.
        Rectangle {
            objectName: "barre"
            Layout.fillWidth: true
            implicitHeight: 8
            radius: 4
            color: AppTheme.actuel.sombre ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.08)
            Rectangle {
                objectName: "remplissage"
                readonly property real part: Math.max(0, Math.min(1, carte.pourcentage / 100))
                width: part > 0 ? Math.max(height, parent.width * part) : 0
                height: parent.height
                radius: 4
                color: carte.enRetard ? AppTheme.actuel.erreur : AppTheme.actuel.secondaire
                Behavior on width {
                    NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "chiffres"
                Layout.fillWidth: true
                //: A plan's progress: %1 the whole percentage read, %2 the chapters read, %n the plan's chapters.
                text: qsTr("%1% • %2/%n chapitre(s)", "", carte.totalChapitres).arg(carte.pourcentageArrondi)
                                                                                 .arg(carte.chapitresLus)
                color: AppTheme.actuel.texteSecondaire
                font.pixelSize: 13
                elide: Text.ElideRight
            }
            Label {
                objectName: "enRetard"
                visible: carte.enRetard
                //: On a plan's card: fewer chapters read than expected by now.
                text: qsTr("En retard")
                color: AppTheme.actuel.erreur
                font.pixelSize: 13
                font.bold: true
            }
        }

        Label {
            objectName: "echeance"
            Layout.fillWidth: true
            readonly property string date: DateHelper.formatCourt(carte.dateFinPrevue, LocaleProvider.langue)
            text: carte.echeanceDepassee
                  //: A plan whose planned end day is past; %1 is that day ("5 janv. 2025").
                  ? qsTr("Échéance dépassée (%1)").arg(date)
                  //: A plan's planned end; %1 is that day ("5 janv. 2025").
                  : qsTr("Fin prévue le %1").arg(date)
            color: carte.echeanceDepassee ? AppTheme.actuel.erreur : AppTheme.actuel.texteSecondaire
            font.pixelSize: 12
            elide: Text.ElideRight
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 0

            BoutonTexte {
                objectName: "modifier"
                //: Button on a plan's card: edit the plan's name or duration.
                texte: qsTr("Modifier")
                icone: "edit"
                couleur: AppTheme.actuel.sombre ? AppTheme.actuel.accent : AppTheme.actuel.primaire
                onClicked: carte.modificationDemandee()
            }
            BoutonTexte {
                objectName: "supprimer"
                //: Button on a plan's card: delete the plan and its progress.
                texte: qsTr("Supprimer")
                icone: "delete_outline"
                couleur: AppTheme.actuel.erreur
                onClicked: carte.suppressionDemandee()
            }
        }
    }

    onClicked: carte.ouvertureDemandee()

    // A flat button with an icon before its text.
    component BoutonTexte: Button {
        id: bouton
        property string texte
        property string icone
        property color couleur
        flat: true
        focusPolicy: Qt.TabFocus
        text: texte
        leftPadding: 10
        rightPadding: 12
        Material.foreground: couleur
        contentItem: RowLayout {
            spacing: 6
            Icone {
                nom: bouton.icone
                taille: 18
                color: bouton.couleur
            }
            Label {
                text: bouton.texte
                color: bouton.couleur
                font.pixelSize: 14
                font.weight: Font.Medium
            }
        }
    }
}
