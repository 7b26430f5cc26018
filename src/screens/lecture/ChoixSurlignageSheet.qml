pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Sefalu

// The highlight colours offered for one verse: one round swatch per palette colour, the
// current one checked, then a swatch that removes the colour.
FeuilleLecture {
    id: feuille

    property int verset: 0
    // When not empty: the selected verses, all given the colour chosen (`verset` is the first).
    property var versets: []
    readonly property var cibles: versets.length > 0 ? versets : [verset]

    function appliquer(couleur: string) {
        for (const v of cibles) {
            if (couleur === "")
                BibleProvider.retirerSurlignage(v)
            else
                BibleProvider.surlignerVerset(v, couleur)
        }
        close()
    }
    readonly property string couleurCourante: {
        const cle = BibleProvider.surlignages[String(verset)]
        return cle === undefined ? "" : cle
    }

    titre: versets.length > 1 ? qsTr("Surligner %n verset(s)", "", versets.length) : qsTr("Surligner le verset %1").arg(verset)

    Row {
        spacing: 16

        Repeater {
            model: CouleursSurlignage.cles

            AbstractButton {
                id: pastille
                required property string modelData
                readonly property bool courante: modelData === feuille.couleurCourante

                objectName: "pastille_" + modelData
                focusPolicy: Qt.TabFocus
                width: 36
                height: 36
                Accessible.name: modelData
                Accessible.checked: courante
                background: Rectangle {
                    radius: 18
                    color: CouleursSurlignage.couleurPour(pastille.modelData)
                    border.width: pastille.visualFocus ? 3 : pastille.hovered ? 2 : 0
                    border.color: pastille.visualFocus ? AppTheme.actuel.anneauFocus : AppTheme.actuel.texteSecondaire
                }
                contentItem: Item {
                    Icone {
                        objectName: "coche"
                        anchors.centerIn: parent
                        visible: pastille.courante
                        nom: "check"
                        taille: 20
                        color: "#1E1E1E"
                    }
                }
                onClicked: feuille.appliquer(modelData)
            }
        }

        AbstractButton {
            id: retrait
            objectName: "pastilleRetirer"
            focusPolicy: Qt.TabFocus
            width: 36
            height: 36
            Accessible.name: qsTr("Retirer le surlignage")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: qsTr("Retirer le surlignage")
            background: Rectangle {
                radius: 18
                color: "transparent"
                border.width: retrait.visualFocus ? 3 : 1
                border.color: retrait.visualFocus ? AppTheme.actuel.anneauFocus : AppTheme.actuel.texteSecondaire
            }
            contentItem: Item {
                Icone {
                    anchors.centerIn: parent
                    nom: "format_color_reset"
                    taille: 20
                    color: AppTheme.actuel.texteSecondaire
                }
            }
            onClicked: feuille.appliquer("")
        }
    }
}
