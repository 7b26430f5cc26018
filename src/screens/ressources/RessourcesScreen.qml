pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The tracts and books of the content server in the interface language (French when there
// is none in it), with those kept offline. A row opens its PDF in another application (the
// kept copy when there is one); pulling the list down, or the refresh button, fetches the
// list again.
Page {
    id: ecran

    readonly property string codeLangue: LocaleProvider.langue === "fr" ? "fr" : "en"
    // Follows each fetch of the list (and the interface language).
    readonly property var documents: TraiteProvider.traites.length > 0 ? TraiteProvider.pourLangueAvecRepli(codeLangue) : []
    readonly property var traites: documents.filter(d => d.type === "traite")
    readonly property var livres: documents.filter(d => d.type === "livre")
    readonly property bool _enCours: TraiteProvider.etat.statut === EtatChargement.Chargement
    // The list (or the empty message) stays shown while a refresh runs.
    readonly property bool _liste: TraiteProvider.traites.length > 0 || !_enCours

    // Asked when no navigator holds the screen.
    signal retourDemande()

    function ouvrir(document) {
        if (TraiteProvider.gardes[document.id] === undefined) {
            ouverture.ouvrir(document.url)
            return
        }
        TraiteProvider.ouvrirGarde(document.id).then(r => {
            if (!(r.ok && r.valeur) && ecran.visible)
                message.afficher(qsTr("Impossible d'ouvrir ce document."))
        })
    }

    function garder(document) {
        TraiteProvider.garderHorsLigne(document.id).then(r => {
            if (!r.ok && ecran.visible)
                message.afficher(qsTr("Impossible de garder ce document hors ligne : %1").arg(r.message))
        })
    }

    // "Kept offline" with the size of the kept copy.
    function texteGarde(octets) {
        if (octets < 1000000)
            return qsTr("Gardé hors ligne · %1 ko").arg(Math.max(1, Math.round(octets / 1000)))
        const locale = Qt.locale(LocaleProvider.langue === "fr" ? "fr_FR" : "en_GB")
        return qsTr("Gardé hors ligne · %1 Mo").arg(Number(octets / 1000000).toLocaleString(locale, "f", 1))
    }

    readonly property OuvertureExterne ouverture: OuvertureExterne {
        onEchec: {
            if (ecran.visible)
                message.afficher(qsTr("Impossible d'ouvrir ce document."))
        }
    }

    function rafraichir() {
        if (!ecran._enCours)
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
            enabled: !ecran._enCours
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
        visible: !ecran._liste || statut === EtatChargement.Vide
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
        visible: ecran._liste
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

            LigneHorsLigne {
                Layout.fillWidth: true
                Layout.topMargin: 8
            }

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
        running: ecran._liste && ecran._enCours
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
                readonly property var garde: TraiteProvider.gardes[modelData.id]
                readonly property bool enGarde: TraiteProvider.enGarde.indexOf(modelData.id) >= 0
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
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: ligne.modelData.titre
                            color: AppTheme.actuel.texte
                            font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                            wrapMode: Text.Wrap
                        }
                        Label {
                            objectName: "etatGarde"
                            Layout.fillWidth: true
                            visible: ligne.garde !== undefined
                            text: ligne.garde !== undefined ? ecran.texteGarde(ligne.garde.taille) : ""
                            color: AppTheme.actuel.texteSecondaire
                            font.pixelSize: 12
                            elide: Text.ElideRight
                        }
                    }
                    BusyIndicator {
                        objectName: "enGarde"
                        visible: ligne.enGarde
                        running: visible
                        implicitWidth: 32
                        implicitHeight: 32
                    }
                    ToolButton {
                        objectName: ligne.garde !== undefined ? "supprimerGarde" : "garder"
                        visible: !ligne.enGarde
                        focusPolicy: Qt.TabFocus
                        readonly property string texte: ligne.garde !== undefined ? qsTr("Ne plus garder hors ligne")
                                                                                  : qsTr("Garder hors ligne")
                        Accessible.name: texte
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: texte
                        contentItem: Item {
                            implicitWidth: 24
                            implicitHeight: 24
                            Icone {
                                anchors.centerIn: parent
                                nom: ligne.garde !== undefined ? "delete_outline" : "download"
                                color: AppTheme.actuel.texteSecondaire
                            }
                        }
                        onClicked: {
                            if (ligne.garde !== undefined)
                                TraiteProvider.supprimerGarde(ligne.modelData.id)
                            else
                                ecran.garder(ligne.modelData)
                        }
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
