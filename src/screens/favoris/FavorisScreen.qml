pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The verses the reader kept, newest first. A card opens its chapter in the reading
// screen (switching the Bible language when it was kept in another one); the bin deletes
// it at once, without confirmation.
Page {
    id: ecran

    readonly property alias etat: etat

    // Asked when no navigator holds the screen.
    signal retourDemande()

    function ouvrir(id: int) {
        etat.ouvrir(id).then(r => {
            if (r.ok && r.valeur && ecran.StackView.view)
                ecran.StackView.view.push(composantLecture)
        })
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
    }

    header: BarreTitre {
        titre: qsTr("Mes favoris")
        boutonMenu: false
        boutonRetour: true
        onRetourDemande: {
            if (ecran.StackView.view)
                ecran.StackView.view.pop()
            else
                ecran.retourDemande()
        }
    }

    ListeFavoris {
        id: etat
        bible: BibleProvider
        depot: DepotFavoris
        onEchec: texte => message.afficher(texte)
    }

    // Reading, nothing kept yet, or a failed read with its retry.
    VueEtatChargement {
        objectName: "etatFavoris"
        anchors.centerIn: parent
        width: parent.width - 48
        etat: etat.etat
        texteVide: qsTr("Aucun favori pour l'instant.\nAppuie sur le cœur du verset du jour pour l'enregistrer ici.")
    }

    ListView {
        id: liste
        objectName: "liste"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 16
        anchors.horizontalCenter: parent.horizontalCenter
        // The centred column of a readable width on a wide window.
        width: AppTheme.largeurLisible(parent.width - 32)
        visible: etat.etat.statut === EtatChargement.Pret
        spacing: 8
        clip: true
        model: etat.favoris
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: carte
            required property int id
            required property string texte
            required property string reference

            objectName: "favori_" + id
            width: liste.width
            padding: 16
            rightPadding: 8

            background: Rectangle {
                radius: AppTheme.actuel.rayonCarte
                color: carte.down ? Qt.darker(AppTheme.actuel.carte, 1.05) : AppTheme.actuel.carte
                border.width: 1
                border.color: AppTheme.actuel.separateur
            }

            contentItem: RowLayout {
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Label {
                        objectName: "texte"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: carte.texte
                        color: AppTheme.actuel.texte
                        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "reference"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: carte.reference
                        color: AppTheme.actuel.primaireSurSurface
                        font.pixelSize: 14
                        font.bold: true
                        elide: Text.ElideRight
                    }
                }
                ToolButton {
                    objectName: "supprimer"
                    focusPolicy: Qt.TabFocus
                    Accessible.name: qsTr("Supprimer")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: qsTr("Supprimer")
                    contentItem: Item {
                        implicitWidth: 24
                        implicitHeight: 24
                        Icone {
                            anchors.centerIn: parent
                            nom: "delete_outline"
                            color: AppTheme.actuel.texteSecondaire
                        }
                    }
                    onClicked: etat.supprimer(carte.id)
                }
            }

            onClicked: ecran.ouvrir(carte.id)
        }
    }

    Component {
        id: composantLecture
        LectureScreen {}
    }

    MessageBref {
        id: message
        objectName: "message"
    }
}
