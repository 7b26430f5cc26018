pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// Over the two columns of a comparison, each Bible's name above its column; the second's
// opens the choice among the other installed Bibles. When the second Bible lacks the open
// book, or its chapter could not be read, its column says so here.
Item {
    id: entete

    property EtatComparaison comparaison
    // Where the columns stand across this item, as the verse rows place them.
    property real xColonnes
    property real largeurCellule
    property real ecart
    // The open book's name, for the notice of a book the second Bible lacks.
    property string nomLivre

    implicitHeight: Math.max(premiere.implicitHeight, seconde.implicitHeight) + 8

    // The name of an installed Bible as its catalogue entry gives it, else its short label.
    function _nom(code: string): string {
        const langue = LanguesBibliqueProvider.languesInstallees.find(l => l.code === code)
        return langue !== undefined && langue.nom !== "" ? langue.nom : LangueLecture.labelCourtLangue(code)
    }

    Label {
        id: premiere
        objectName: "nomPremiereBible"
        x: entete.xColonnes + 8
        y: 4 + (boutonSeconde.implicitHeight - implicitHeight) / 2
        width: entete.largeurCellule - 16
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: entete._nom(BibleProvider.langue)
        color: AppTheme.actuel.texteSecondaire
        font.pixelSize: 14
        font.weight: Font.Medium
    }

    ColumnLayout {
        id: seconde
        x: entete.xColonnes + entete.largeurCellule + entete.ecart
        y: 4
        width: entete.largeurCellule
        spacing: 4

        Button {
            id: boutonSeconde
            objectName: "choixSecondeBible"
            flat: true
            focusPolicy: Qt.TabFocus
            leftPadding: 8
            rightPadding: 4
            topInset: 0
            bottomInset: 0
            implicitHeight: 36
            Accessible.name: qsTr("Bible comparée : %1").arg(text)
            text: entete._nom(entete.comparaison ? entete.comparaison.langue : "")
            contentItem: RowLayout {
                spacing: 4
                Label {
                    textFormat: Text.PlainText
                    text: boutonSeconde.text
                    color: AppTheme.actuel.accent
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
                Icone {
                    nom: "expand_more"
                    taille: 18
                    color: AppTheme.actuel.accent
                }
            }
            onClicked: choix.popup(boutonSeconde, 0, boutonSeconde.height)

            MenuFlottant {
                id: choix
                objectName: "menuSecondeBible"
                Repeater {
                    model: entete.comparaison ? entete.comparaison.choix : []
                    ElementMenuRadio {
                        id: entree
                        required property string modelData
                        objectName: "secondeBible_" + modelData
                        text: entete._nom(modelData)
                        // A downloaded Bible's name is the catalogue's: plain text.
                        contentItem: Label {
                            leftPadding: entree.indicator.width + entree.spacing
                            textFormat: Text.PlainText
                            text: entree.text
                            font: entree.font
                            elide: Text.ElideRight
                            verticalAlignment: Text.AlignVCenter
                        }
                        // No button group: its entries outlive a change of the choices and
                        // would take the mark away. A click flips the entry; the mark then
                        // follows the choice again.
                        checked: entete.comparaison.langue === modelData
                        onTriggered: {
                            entete.comparaison.choisirLangue(modelData)
                            checked = Qt.binding(() => entete.comparaison.langue === modelData)
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "livreIndisponibleCompare"
            Layout.fillWidth: true
            Layout.preferredHeight: texteIndisponible.implicitHeight + 24
            visible: entete.comparaison !== null && !entete.comparaison.livreDisponible
            radius: 10
            color: Qt.rgba(1, 0.76, 0.03, 0.12)
            RowLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                Icone {
                    nom: "info"
                    taille: 22
                    color: "#FFB300"
                }
                Label {
                    id: texteIndisponible
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: qsTr("%1 n'est pas disponible en %2.").arg(entete.nomLivre)
                        .arg(LangueLecture.labelCourtLangue(entete.comparaison ? entete.comparaison.langue : ""))
                    color: AppTheme.actuel.texte
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
            }
        }

        // Only a failure: the second chapter comes too soon for a spinner to help.
        VueEtatChargement {
            objectName: "etatComparaison"
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? implicitHeight : 0
            etat: entete.comparaison ? entete.comparaison.etat : null
            visible: statut === EtatChargement.Echec
        }
    }
}
