pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The collapsible choice of the Bible language: closed, one framed row with the current
// language's short label; open, a list just below it with the installed languages by name
// to pick from and, below a divider, those that can be downloaded, with their size and
// download progress. The list shows at most five rows, scrolls, and opens on the current
// language. A press anywhere outside closes it; the list is a pop-up of its own, so the
// other pop-ups of the window keep their clicks.
Rectangle {
    id: selecteur

    // Code of the current Bible language.
    property string codeCourant: "fr"
    // List models of languages (LanguesModel, or a ListModel with the same roles; there a
    // negative tailleMb stands for an unknown size).
    property var installees: null
    property var telechargeables: null
    property alias ouvert: liste.opened

    readonly property int hauteurLigne: 56
    readonly property int nombreInstallees: installees ? installees.count : 0
    readonly property int nombreTelechargeables: telechargeables ? telechargeables.count : 0
    // The divider above the downloadable languages counts as one row.
    readonly property int nombreLignes: nombreInstallees + nombreTelechargeables + (nombreTelechargeables > 0 ? 1 : 0)
    // Bumped whenever the installed languages change in place.
    property int _revision: 0
    readonly property var entreeCourante: {
        void _revision
        let premiere = null
        for (let i = 0; i < nombreInstallees; ++i) {
            const langue = installees.get(i)
            if (!langue)
                continue
            if (langue.code === codeCourant)
                return langue
            if (!premiere)
                premiere = langue
        }
        if (premiere)
            return premiere
        return { code: "fr", label: "FR", nom: "Français", seulementNt: false, embarquee: false, installee: false }
    }

    signal selectionDemandee(string code)
    signal telechargementDemande(string code)

    function basculer() {
        if (ouvert)
            _fermer()
        else
            liste.open()
    }

    function _fermer() {
        liste.close()
    }

    function _selectionnerInstallee(code: string) {
        selectionDemandee(code)
        _fermer()
    }

    function _telecharger(code: string, progres: real) {
        if (progres < 0)
            telechargementDemande(code)
    }

    implicitHeight: hauteurLigne
    radius: AppTheme.actuel.rayonCarte
    color: AppTheme.actuel.carte
    border.width: 1
    border.color: AppTheme.actuel.separateur

    Connections {
        target: selecteur.installees
        ignoreUnknownSignals: true
        function onDataChanged() { selecteur._revision++ }
        function onRowsInserted() { selecteur._revision++ }
        function onRowsRemoved() { selecteur._revision++ }
        function onRowsMoved() { selecteur._revision++ }
        function onModelReset() { selecteur._revision++ }
    }

    ItemDelegate {
        objectName: "ligneCourante"
        anchors.fill: parent
        leftPadding: 16
        rightPadding: 12
        focusPolicy: Qt.TabFocus
        Accessible.name: qsTr("Langue de la Bible : %1").arg(selecteur.entreeCourante.nom)
        background: Item {}
        contentItem: RowLayout {
            spacing: 8
            Label {
                objectName: "libelleCourant"
                Layout.fillWidth: true
                textFormat: Text.PlainText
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

    Popup {
        id: liste
        objectName: "listePopup"
        y: selecteur.height
        width: selecteur.width
        padding: 0
        topPadding: 1
        // A press on the current row belongs to the row, which closes the list itself.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onAboutToShow: defilement.montrerCourante()

        background: Rectangle {
            radius: AppTheme.actuel.rayonCarte
            color: AppTheme.actuel.carte
            border.width: 1
            border.color: AppTheme.actuel.separateur
            // The divider between the current row and the list.
            Rectangle {
                width: parent.width
                height: 1
                color: AppTheme.actuel.separateur
            }
        }

        contentItem: Flickable {
            id: defilement
            objectName: "liste"
            implicitHeight: selecteur.hauteurLigne * Math.min(5, selecteur.nombreLignes)
            contentHeight: lignes.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: defilement.contentHeight > defilement.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            // Opens with the current language in view, even past the fifth row.
            function montrerCourante() {
                // Hidden until now, the rows have not been laid out yet.
                lignes.forceLayout()
                let ligne = 0
                for (let i = 0; i < selecteur.nombreInstallees; ++i) {
                    const langue = selecteur.installees.get(i)
                    if (langue && langue.code === selecteur.entreeCourante.code)
                        ligne = i
                }
                const bas = (ligne + 1) * selecteur.hauteurLigne
                const max = Math.max(0, contentHeight - implicitHeight)
                contentY = Math.min(max, Math.max(0, bas - implicitHeight))
            }

            Column {
                id: lignes
                width: defilement.width

                Repeater {
                    model: selecteur.installees
                    delegate: ItemDelegate {
                        id: ligneInstallee
                        required property string code
                        required property string nom
                        readonly property bool courante: code === selecteur.entreeCourante.code
                                                         && code === selecteur.codeCourant
                        objectName: "installee_" + code
                        width: lignes.width
                        height: selecteur.hauteurLigne
                        leftPadding: 12
                        rightPadding: 16
                        focusPolicy: Qt.TabFocus
                        Accessible.name: nom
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
                                textFormat: Text.PlainText
                                text: ligneInstallee.nom
                                color: ligneInstallee.courante ? AppTheme.actuel.accent : AppTheme.actuel.texte
                                font.weight: ligneInstallee.courante ? Font.DemiBold : Font.Normal
                                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                                elide: Text.ElideRight
                            }
                        }
                        onClicked: selecteur._selectionnerInstallee(code)
                    }
                }

                // Divider before the languages to download.
                Item {
                    width: lignes.width
                    height: 17
                    visible: selecteur.nombreTelechargeables > 0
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
                        required property string code
                        required property string nom
                        required property var tailleMb
                        required property real progres
                        objectName: "telechargeable_" + code
                        width: lignes.width
                        height: selecteur.hauteurLigne
                        leftPadding: 12
                        rightPadding: 16
                        focusPolicy: Qt.TabFocus
                        Accessible.name: qsTr("Télécharger %1").arg(nom)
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
                                    textFormat: Text.PlainText
                                    text: ligneTelechargeable.nom
                                    color: AppTheme.actuel.texte
                                    font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                                    elide: Text.ElideRight
                                }
                                Label {
                                    objectName: "taille"
                                    Layout.fillWidth: true
                                    visible: typeof ligneTelechargeable.tailleMb === "number"
                                             && ligneTelechargeable.tailleMb >= 0
                                    text: qsTr("%1 Mo").arg(Math.round(ligneTelechargeable.tailleMb))
                                    color: AppTheme.actuel.texteSecondaire
                                    font.pixelSize: 12
                                }
                            }
                            Icone {
                                objectName: "iconeTelechargement"
                                visible: ligneTelechargeable.progres < 0
                                nom: "download"
                                color: AppTheme.actuel.accent
                            }
                            IndicateurProgresCirculaire {
                                objectName: "progres"
                                visible: ligneTelechargeable.progres >= 0
                                valeur: Math.max(0, ligneTelechargeable.progres)
                            }
                        }
                        onClicked: selecteur._telecharger(code, progres)
                    }
                }
            }
        }
    }
}
