pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Templates as T
import Sefalu

// The collapsible choice of the Bible language: closed, one framed row with the current
// language; open, the installed languages to pick from and, below a divider, those that
// can be downloaded, with their size and download progress. The list shows at most five
// rows and scrolls. A tap outside closes it.
Rectangle {
    id: selecteur

    // Code of the current Bible language.
    property string codeCourant: "fr"
    // langueBibleInfo values (or objects with the same fields).
    property var installees: []
    property var telechargeables: []
    // Language code → fraction of its running download.
    property var progres: ({})
    property bool ouvert: false

    readonly property int hauteurLigne: 56
    // The divider above the downloadable languages counts as one row.
    readonly property int nombreLignes: installees.length + telechargeables.length + (telechargeables.length > 0 ? 1 : 0)
    readonly property var entreeCourante: {
        for (const langue of installees) {
            if (langue.code === codeCourant)
                return langue
        }
        if (installees.length > 0)
            return installees[0]
        return { code: "fr", label: "FR", nom: "Français", seulementNt: false, embarquee: false, installee: false }
    }

    signal selectionDemandee(string code)
    signal telechargementDemande(var langue)

    function basculer() {
        ouvert = !ouvert
    }

    function _fermer() {
        ouvert = false
    }

    function _selectionnerInstallee(code: string) {
        selectionDemandee(code)
        _fermer()
    }

    function _telecharger(langue) {
        if (progres[langue.code] === undefined)
            telechargementDemande(langue)
    }

    implicitHeight: colonne.implicitHeight
    radius: AppTheme.actuel.rayonCarte
    color: AppTheme.actuel.carte
    border.width: 1
    border.color: AppTheme.actuel.separateur
    clip: true

    // A tap anywhere outside the open selector closes it; the tap still reaches what is under it.
    MouseArea {
        id: horsSelecteur
        parent: selecteur.T.Overlay.overlay
        anchors.fill: parent
        z: 1000
        enabled: selecteur.ouvert && selecteur.visible
        onPressed: souris => {
            const point = horsSelecteur.mapToItem(selecteur, souris.x, souris.y)
            if (!selecteur.contains(point))
                selecteur._fermer()
            souris.accepted = false
        }
    }

    ColumnLayout {
        id: colonne
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        ItemDelegate {
            objectName: "ligneCourante"
            Layout.fillWidth: true
            implicitHeight: selecteur.hauteurLigne
            leftPadding: 16
            rightPadding: 12
            Accessible.name: qsTr("Langue de la Bible : %1").arg(selecteur.entreeCourante.label)
            contentItem: RowLayout {
                spacing: 8
                Label {
                    objectName: "libelleCourant"
                    Layout.fillWidth: true
                    text: selecteur.entreeCourante.label
                    color: AppTheme.actuel.texte
                    font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                    elide: Text.ElideRight
                }
                Icone {
                    objectName: "fleche"
                    nom: "expand_more"
                    color: AppTheme.actuel.texteSecondaire
                    rotation: selecteur.ouvert ? 180 : 0
                    Behavior on rotation {
                        NumberAnimation { duration: 150 }
                    }
                }
            }
            onClicked: selecteur.basculer()
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            visible: selecteur.ouvert
            color: AppTheme.actuel.separateur
        }

        Flickable {
            id: liste
            objectName: "liste"
            Layout.fillWidth: true
            implicitHeight: selecteur.hauteurLigne * Math.min(5, selecteur.nombreLignes)
            visible: selecteur.ouvert
            contentHeight: lignes.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: lignes
                width: liste.width

                Repeater {
                    model: selecteur.installees
                    delegate: ItemDelegate {
                        id: ligneInstallee
                        required property var modelData
                        readonly property bool courante: modelData.code === selecteur.codeCourant
                        objectName: "installee_" + modelData.code
                        width: lignes.width
                        height: selecteur.hauteurLigne
                        leftPadding: 12
                        Accessible.name: modelData.label
                        contentItem: RowLayout {
                            spacing: 12
                            Item {
                                implicitWidth: 20
                                implicitHeight: 20
                                Icone {
                                    objectName: "coche"
                                    anchors.centerIn: parent
                                    visible: ligneInstallee.courante
                                    nom: "check"
                                    taille: 20
                                    color: AppTheme.actuel.accent
                                }
                            }
                            Label {
                                objectName: "libelle"
                                Layout.fillWidth: true
                                text: ligneInstallee.modelData.label
                                color: ligneInstallee.courante ? AppTheme.actuel.accent : AppTheme.actuel.texte
                                font.weight: ligneInstallee.courante ? Font.DemiBold : Font.Normal
                                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                                elide: Text.ElideRight
                            }
                        }
                        onClicked: selecteur._selectionnerInstallee(modelData.code)
                    }
                }

                // Divider before the languages to download.
                Item {
                    width: lignes.width
                    height: 17
                    visible: selecteur.telechargeables.length > 0
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 1
                        color: AppTheme.actuel.separateur
                    }
                }

                Repeater {
                    model: selecteur.telechargeables
                    delegate: ItemDelegate {
                        id: ligneTelechargeable
                        required property var modelData
                        readonly property var fraction: selecteur.progres[modelData.code]
                        objectName: "telechargeable_" + modelData.code
                        width: lignes.width
                        height: selecteur.hauteurLigne
                        leftPadding: 12
                        rightPadding: 16
                        Accessible.name: qsTr("Télécharger %1").arg(modelData.nom)
                        contentItem: RowLayout {
                            spacing: 12
                            Item {
                                implicitWidth: 20
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Label {
                                    objectName: "libelle"
                                    Layout.fillWidth: true
                                    text: ligneTelechargeable.modelData.label
                                    color: AppTheme.actuel.texte
                                    font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                                    elide: Text.ElideRight
                                }
                                Label {
                                    objectName: "taille"
                                    Layout.fillWidth: true
                                    visible: ligneTelechargeable.modelData.tailleMb !== undefined
                                             && ligneTelechargeable.modelData.tailleMb !== null
                                    text: Math.round(ligneTelechargeable.modelData.tailleMb) + " Mo"
                                    color: AppTheme.actuel.texteSecondaire
                                    font.pixelSize: 12
                                }
                            }
                            Icone {
                                objectName: "iconeTelechargement"
                                visible: ligneTelechargeable.fraction === undefined
                                nom: "download"
                                color: AppTheme.actuel.accent
                            }
                            IndicateurProgresCirculaire {
                                objectName: "progres"
                                visible: ligneTelechargeable.fraction !== undefined
                                valeur: ligneTelechargeable.fraction === undefined ? 0 : ligneTelechargeable.fraction
                            }
                        }
                        onClicked: selecteur._telecharger(modelData)
                    }
                }
            }
        }
    }
}
