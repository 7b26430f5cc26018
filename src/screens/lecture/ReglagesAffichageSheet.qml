pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Text size and font of the verses, with a preview line that follows them at once.
FeuilleLecture {
    id: feuille

    titre: qsTr("Affichage du texte")

    Label {
        objectName: "apercu"
        width: parent.width
        text: qsTr("Aperçu du verset — texte de lecture")
        wrapMode: Text.Wrap
        color: AppTheme.actuel.texte
        lineHeight: 1.5
        font: LecturePrefsProvider.nomPolice !== ""
            ? Qt.font({ family: LecturePrefsProvider.nomPolice, pixelSize: LecturePrefsProvider.taillePolice })
            : Qt.font({ pixelSize: LecturePrefsProvider.taillePolice })
    }

    RowLayout {
        width: parent.width
        spacing: 8

        Icone {
            nom: "text_decrease"
            color: AppTheme.actuel.texteSecondaire
        }
        Slider {
            id: curseur
            objectName: "curseurTaille"
            Layout.fillWidth: true
            from: LecturePrefsProvider.taillePoliceMin
            to: LecturePrefsProvider.taillePoliceMax
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: LecturePrefsProvider.taillePolice
            Accessible.name: qsTr("Taille du texte")
            onMoved: LecturePrefsProvider.setTaillePolice(value)
        }
        Icone {
            nom: "text_increase"
            color: AppTheme.actuel.texteSecondaire
        }
        Label {
            objectName: "valeurTaille"
            Layout.preferredWidth: 28
            horizontalAlignment: Text.AlignRight
            text: Math.round(curseur.value)
            color: AppTheme.actuel.texte
            font.pixelSize: 14
        }
    }

    Label {
        text: qsTr("Police")
        color: AppTheme.actuel.texte
        font.pixelSize: 16
        font.weight: Font.DemiBold
    }

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            model: LecturePrefsProvider.famillesPolice

            AbstractButton {
                id: puce
                required property var modelData
                readonly property bool choisie: modelData.cle === LecturePrefsProvider.famillePolice

                objectName: "puce_" + modelData.cle
                focusPolicy: Qt.TabFocus
                Accessible.checked: choisie
                leftPadding: choisie ? 8 : 12
                rightPadding: 12
                topPadding: 6
                bottomPadding: 6
                Accessible.name: modelData.libelle
                background: Rectangle {
                    implicitHeight: 32
                    radius: 8
                    color: puce.choisie ? Qt.rgba(0.106, 0.435, 0.388, 0.15) : "transparent"
                    // A strong ring while it has the keyboard focus.
                    border.width: puce.visualFocus ? 2 : 1
                    border.color: puce.visualFocus ? AppTheme.actuel.anneauFocus
                                                   : puce.choisie ? AppTheme.actuel.accent : AppTheme.actuel.separateur
                }
                contentItem: RowLayout {
                    spacing: 6
                    Icone {
                        visible: puce.choisie
                        nom: "check"
                        taille: 18
                        color: AppTheme.actuel.accent
                    }
                    Label {
                        objectName: "libellePuce"
                        text: puce.modelData.libelle
                        color: AppTheme.actuel.texte
                        // Each chip in its own family.
                        font: puce.modelData.nomPolice !== ""
                            ? Qt.font({ family: puce.modelData.nomPolice, pixelSize: 14 })
                            : Qt.font({ pixelSize: 14 })
                    }
                }
                onClicked: LecturePrefsProvider.setFamillePolice(modelData.cle)
            }
        }
    }
}
