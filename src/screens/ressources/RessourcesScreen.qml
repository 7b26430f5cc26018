pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The tracts and books of the content server in the interface language (French when there
// is none in it). A row opens its PDF in another application; pulling the list down, or
// the refresh button, fetches the list again.
Page {
    id: ecran

    readonly property string codeLangue: LocaleProvider.langue === "fr" ? "fr" : "en"
    // Follows each fetch of the list (and the interface language).
    readonly property var documents: TraiteProvider.traites.length > 0 ? TraiteProvider.pourLangueAvecRepli(codeLangue) : []
    readonly property var traites: documents.filter(d => d.type === "traite")
    readonly property var livres: documents.filter(d => d.type === "livre")
    // A fetch has completed: the list (or the empty message) is shown from then on.
    readonly property bool _charge: TraiteProvider.etat.statut !== EtatChargement.Chargement

    // Asked when no navigator holds the screen.
    signal retourDemande()

    function ouvrir(document) {
        ouverture.ouvrir(document.url)
    }

    readonly property OuvertureExterne ouverture: OuvertureExterne {
        onEchec: {
            if (ecran.visible)
                message.afficher(qsTr("Impossible d'ouvrir ce document."))
        }
    }

    function rafraichir() {
        if (!TraiteProvider.enCours)
            TraiteProvider.rafraichir()
    }

    Component.onCompleted: Qt.callLater(TraiteProvider.charger)

    background: Rectangle {
        color: AppTheme.actuel.fond
    }

    header: BarreTitre {
        titre: qsTr("Traités & Livres")
        boutonMenu: false
        boutonRetour: true
        onRetourDemande: {
            if (ecran.StackView.view)
                ecran.StackView.view.pop()
            else
                ecran.retourDemande()
        }

        ToolButton {
            objectName: "boutonRafraichir"
            focusPolicy: Qt.TabFocus
            enabled: ecran._charge && !TraiteProvider.enCours
            Accessible.name: qsTr("Actualiser")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: qsTr("Actualiser")
            contentItem: Item {
                implicitWidth: 24
                implicitHeight: 24
                Icone {
                    anchors.centerIn: parent
                    nom: "refresh"
                    color: AppTheme.actuel.barreTitreTexte
                    opacity: parent.parent.enabled ? 1 : 0.5
                }
            }
            onClicked: ecran.rafraichir()
        }
    }

    // Until the first fetch ends; then, when the server gave nothing, a retry.
    VueEtatChargement {
        objectName: "chargement"
        anchors.centerIn: parent
        width: parent.width - 48
        etat: TraiteProvider.etat
        reessayerSiVide: true
        texteVide: qsTr("Aucune ressource disponible pour le moment.")
    }

    Flickable {
        id: page
        objectName: "page"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        // The centred column of a readable width on a wide window.
        width: AppTheme.largeurLisible(parent.width)
        visible: ecran._charge
        contentHeight: Math.max(colonne.implicitHeight + 24, height + 1)
        clip: true
        ScrollBar.vertical: ScrollBar {}
        // Pulled down past the top and let go: fetch again.
        onDragEnded: {
            if (contentY < -64)
                ecran.rafraichir()
        }

        ColumnLayout {
            id: colonne
            x: 16
            width: page.width - 32
            spacing: 4

            ColumnLayout {
                objectName: "vide"
                visible: ecran.documents.length === 0 && TraiteProvider.etat.statut === EtatChargement.Pret
                Layout.fillWidth: true
                Layout.topMargin: 80
                spacing: 12
                Icone {
                    Layout.alignment: Qt.AlignHCenter
                    nom: "menu_book"
                    contour: true
                    taille: 48
                    color: AppTheme.actuel.separateur
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Aucune ressource disponible pour le moment.")
                    color: AppTheme.actuel.texteSecondaire
                    font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                }
            }

            Section {
                objectName: "sectionTraites"
                titre: qsTr("Traités")
                elements: ecran.traites
            }
            Section {
                objectName: "sectionLivres"
                titre: qsTr("Livres")
                elements: ecran.livres
            }
        }
    }

    // Turns from the pull until the fetch ends.
    BusyIndicator {
        objectName: "rafraichissement"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 12
        implicitWidth: 36
        implicitHeight: 36
        running: ecran._charge && TraiteProvider.enCours
        visible: running
    }

    component Section: ColumnLayout {
        id: section
        property string titre
        property var elements: []
        visible: elements.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 12
        spacing: 4

        Label {
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            text: section.titre
            color: AppTheme.actuel.texte
            font.pixelSize: 16
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        Repeater {
            model: section.elements
            delegate: ItemDelegate {
                id: ligne
                required property var modelData
                objectName: "document_" + modelData.id
                Layout.fillWidth: true
                leftPadding: 4
                rightPadding: 4
                contentItem: RowLayout {
                    spacing: 16
                    Icone {
                        nom: ligne.modelData.type === "livre" ? "menu_book" : "description"
                        color: AppTheme.actuel.primaireSurSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: ligne.modelData.titre
                        color: AppTheme.actuel.texte
                        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                        wrapMode: Text.Wrap
                    }
                    Icone {
                        nom: "open_in_new"
                        taille: 18
                        color: AppTheme.actuel.texteSecondaire
                    }
                }
                onClicked: ecran.ouvrir(ligne.modelData)
            }
        }
    }

    MessageBref {
        id: message
        objectName: "message"
    }
}
