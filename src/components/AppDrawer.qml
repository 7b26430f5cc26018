pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Templates as T
import Sefalu

// The side panel of the main tabs: today's date and the reading statistics, the theme, the
// reminder, the interface and Bible languages, the secondary screens and the contact link.
// What it reads from the preferences is read again at each opening.
Drawer {
    id: tiroir

    // The panel closes first; the main screen opens the resources screen.
    signal ressourcesDemandees()
    // The panel closes first; the main screen opens the offline audio screen.
    signal audioHorsLigneDemande()

    // The Bible language shown, recorded as soon as the reader picks one.
    property string _codeBible: "fr"
    property date _aujourdhui: new Date()

    // The installed language shown in the box: the one of `_codeBible`, else the first
    // installed, else French.
    readonly property var _langueCourante: {
        void _revision
        const installees = LanguesBibliqueProvider.installees
        let premiere = null
        for (let i = 0; i < installees.count; ++i) {
            const langue = installees.get(i)
            if (langue.code === _codeBible)
                return langue
            if (!premiere)
                premiere = langue
        }
        return premiere ?? { code: "fr", label: "FR", nom: "Français", seulementNt: false }
    }
    property int _revision: 0

    // The names the panel gives the shipped languages; the catalogue's name for any other.
    function nomLangueBiblique(langue: var): string {
        return LangueLecture.nomTiroir(langue.code, langue.nom)
    }

    // Zero takes the singular in both languages ("0 chapter read").
    function legendeSerie(n: int): string {
        return n === 0 ? qsTr("0 jour de suite") : qsTr("%n jour(s) de suite", "", n)
    }

    function legendeChapitres(n: int): string {
        return n === 0 ? qsTr("0 chapitre lu") : qsTr("%n chapitre(s) lu(s)", "", n)
    }

    function _ouvrirEcran(adresse: url) {
        const fenetre = colonne.ApplicationWindow.window
        tiroir.close()
        if (fenetre && fenetre.navigateur)
            fenetre.navigateur.push(adresse)
    }

    function _changerLangueBiblique(code: string) {
        _codeBible = code
        if (opened || visible)
            BibleProvider.changerLangue(code)
    }

    function _ouvrirWhatsApp() {
        _whatsApp.ouvrir(ReglagesProvider.lienWhatsApp)
    }

    // The support link is a setting of the installation, not an address from the server.
    readonly property OuvertureExterne _whatsApp: OuvertureExterne {
        duServeur: false
        onEchec: {
            if (tiroir.visible)
                message.afficher(qsTr("Impossible d'ouvrir WhatsApp sur cet appareil."))
        }
    }

    width: Math.min(parent ? parent.width * 0.85 : 320, 320)
    height: parent ? parent.height : 0
    edge: Qt.LeftEdge

    onAboutToShow: {
        ReglagesProvider.relireRappel()
        _codeBible = BibleProvider.langue
        _aujourdhui = ReglagesProvider.maintenant()
        message.masquer()
    }

    background: Rectangle {
        color: AppTheme.actuel.surface
    }

    T.Overlay.modal: Rectangle {
        color: AppTheme.actuel.voile
    }

    Connections {
        target: LanguesBibliqueProvider.installees
        ignoreUnknownSignals: true
        function onDataChanged() { tiroir._revision++ }
        function onRowsInserted() { tiroir._revision++ }
        function onRowsRemoved() { tiroir._revision++ }
        function onModelReset() { tiroir._revision++ }
    }

    component Ligne: ItemDelegate {
        id: ligne
        property string icone
        property color couleurIcone: AppTheme.actuel.primaireSurSurface
        property string titre
        property string sousTitre
        focusPolicy: Qt.TabFocus
        Layout.fillWidth: true
        leftPadding: 20
        rightPadding: 20
        Accessible.name: titre
        Accessible.description: sousTitre
        contentItem: RowLayout {
            spacing: 20
            Icone {
                nom: ligne.icone
                color: ligne.couleurIcone
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "titreLigne"
                    Layout.fillWidth: true
                    text: ligne.titre
                    color: AppTheme.actuel.texte
                    font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "sousTitreLigne"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: ligne.sousTitre
                    color: AppTheme.actuel.texteSecondaire
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
        }
    }

    component CarteStat: Rectangle {
        id: carte
        property string icone
        property color couleur
        property int nombre
        property string legende
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: contenuCarte.implicitHeight + 24
        radius: 12
        color: Qt.rgba(couleur.r, couleur.g, couleur.b, 0.10)
        Accessible.role: Accessible.StaticText
        Accessible.name: legende
        ColumnLayout {
            id: contenuCarte
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 2
            Icone {
                Layout.alignment: Qt.AlignHCenter
                nom: carte.icone
                taille: 22
                color: carte.couleur
            }
            Label {
                objectName: "nombre"
                Layout.alignment: Qt.AlignHCenter
                text: carte.nombre
                color: carte.couleur
                font.pixelSize: 18
                font.bold: true
            }
            Label {
                objectName: "legende"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: carte.legende
                color: AppTheme.actuel.texteSecondaire
                font.pixelSize: 11
                wrapMode: Text.Wrap
            }
        }
    }

    Flickable {
        id: defilement
        objectName: "defilementTiroir"
        anchors.fill: parent
        contentHeight: colonne.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            id: barreTiroir
        }

        ColumnLayout {
            id: colonne
            width: defilement.width
            spacing: 0

            Rectangle {
                objectName: "enteteTiroir"
                Layout.fillWidth: true
                implicitHeight: entete.implicitHeight + 48
                color: AppTheme.actuel.primaire

                ColumnLayout {
                    id: entete
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 20
                    spacing: 8

                    Icone {
                        nom: "menu_book"
                        taille: 32
                        color: "white"
                    }
                    Label {
                        text: "Sefalu"
                        color: "white"
                        font.pixelSize: 20
                        font.bold: true
                    }
                    Label {
                        objectName: "dateDuJour"
                        text: DateHelper.formatCourt(tiroir._aujourdhui, LocaleProvider.langue)
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.pixelSize: 13
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 12

                CarteStat {
                    objectName: "carteSerie"
                    icone: "local_fire_department"
                    couleur: "#FF5722"
                    nombre: PlanLectureProvider.streakJours
                    legende: tiroir.legendeSerie(PlanLectureProvider.streakJours)
                }
                CarteStat {
                    objectName: "carteChapitres"
                    icone: "menu_book"
                    couleur: AppTheme.actuel.primaireSurSurface
                    nombre: PlanLectureProvider.totalChapitresLus
                    legende: tiroir.legendeChapitres(PlanLectureProvider.totalChapitresLus)
                }
            }

            MenuSeparator { Layout.fillWidth: true }

            SwitchDelegate {
                id: interrupteur
                objectName: "interrupteurModeSombre"
                focusPolicy: Qt.TabFocus
                Layout.fillWidth: true
                leftPadding: 20
                // Clear of the panel's scroll bar, which runs down its right edge.
                rightPadding: Math.max(20, barreTiroir.width + 4)
                checked: ThemeProvider.modeSombre
                text: qsTr("Mode sombre")
                Accessible.name: text
                contentItem: RowLayout {
                    spacing: 20
                    Icone {
                        objectName: "iconeTheme"
                        nom: ThemeProvider.modeSombre ? "dark_mode" : "light_mode"
                        color: AppTheme.actuel.primaireSurSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        Layout.rightMargin: interrupteur.indicator.width
                        text: interrupteur.text
                        color: AppTheme.actuel.texte
                        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                        elide: Text.ElideRight
                    }
                }
                onToggled: ThemeProvider.definir(checked)
            }

            Ligne {
                objectName: "entreeRappel"
                icone: "notifications"
                titre: qsTr("Rappel quotidien")
                sousTitre: ReglagesProvider.texteRappel
                onClicked: selecteurHeure.ouvrir(ReglagesProvider.heureRappel, ReglagesProvider.minuteRappel)
            }

            MenuSeparator { Layout.fillWidth: true }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 8
                spacing: 12
                Icone {
                    nom: "language"
                    color: AppTheme.actuel.primaireSurSurface
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Langue par défaut")
                    color: AppTheme.actuel.texte
                    font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                    font.bold: true
                }
            }

            SelecteurSegments {
                objectName: "segmentsLangue"
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.topMargin: 8
                segments: [{ valeur: "fr", texte: "Français" }, { valeur: "en", texte: "English" }]
                valeur: LocaleProvider.langue
                onChoisi: code => LocaleProvider.definir(code)
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                spacing: 12
                Icone {
                    nom: "book"
                    color: AppTheme.actuel.primaireSurSurface
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Langue de la Bible")
                    color: AppTheme.actuel.texte
                    font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                    font.bold: true
                }
            }

            ItemDelegate {
                id: boiteLangue
                objectName: "boiteLangueBiblique"
                focusPolicy: Qt.TabFocus
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 8
                leftPadding: 12
                rightPadding: 8
                Accessible.name: qsTr("Langue de la Bible : %1").arg(tiroir.nomLangueBiblique(tiroir._langueCourante))
                background: Rectangle {
                    implicitHeight: 48
                    radius: 8
                    color: boiteLangue.hovered ? AppTheme.actuel.surfaceConteneurHaute : "transparent"
                    border.width: boiteLangue.visualFocus ? 2 : 1
                    border.color: boiteLangue.visualFocus ? AppTheme.actuel.accent : AppTheme.actuel.separateur
                }
                contentItem: RowLayout {
                    Label {
                        objectName: "nomLangueBiblique"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: tiroir.nomLangueBiblique(tiroir._langueCourante)
                        color: AppTheme.actuel.texte
                        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                        elide: Text.ElideRight
                    }
                    Icone {
                        nom: "expand_more"
                        color: AppTheme.actuel.texteSecondaire
                    }
                }
                onClicked: menuLangues.open()

                Popup {
                    id: menuLangues
                    objectName: "menuLanguesBibliques"
                    y: boiteLangue.height
                    width: boiteLangue.width
                    padding: 0
                    topPadding: 4
                    bottomPadding: 4
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                    onOpened: lignesMenu.children.length > 0 && lignesMenu.children[0].forceActiveFocus()
                    background: Rectangle {
                        radius: 8
                        color: AppTheme.actuel.carte
                        border.width: 1
                        border.color: AppTheme.actuel.separateur
                    }

                    contentItem: Column {
                        id: lignesMenu
                        Repeater {
                            model: LanguesBibliqueProvider.installees
                            delegate: ItemDelegate {
                                id: entree
                                required property string code
                                required property string nom
                                readonly property bool courante: code === tiroir._codeBible
                                objectName: "langueMenu_" + code
                                width: lignesMenu.width
                                height: 48
                                focusPolicy: Qt.StrongFocus
                                text: tiroir.nomLangueBiblique({ code: code, nom: nom })
                                Accessible.role: Accessible.MenuItem
                                Accessible.checked: courante
                                Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus()
                                Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus()
                                contentItem: RowLayout {
                                    spacing: 12
                                    Label {
                                        Layout.fillWidth: true
                                        textFormat: Text.PlainText
                                        text: entree.text
                                        color: AppTheme.actuel.texte
                                        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                                        font.weight: entree.courante ? Font.DemiBold : Font.Normal
                                        elide: Text.ElideRight
                                    }
                                    Icone {
                                        objectName: "coche"
                                        visible: entree.courante
                                        nom: "check"
                                        taille: 20
                                        color: AppTheme.actuel.accent
                                    }
                                }
                                onClicked: {
                                    menuLangues.close()
                                    tiroir._changerLangueBiblique(code)
                                }
                            }
                        }
                    }
                }
            }

            Label {
                objectName: "avertissementNt"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 6
                visible: tiroir._langueCourante.seulementNt === true
                textFormat: Text.PlainText
                text: qsTr("L'Ancien Testament n'est pas encore disponible en %1").arg(tiroir._langueCourante.label ?? "")
                color: AppTheme.actuel.texteSecondaire
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            Ligne {
                objectName: "entreeAutresBibles"
                Layout.topMargin: 4
                visible: LanguesBibliqueProvider.telechargeables.count > 0
                icone: "library_books"
                titre: qsTr("Autres bibles disponibles")
                onClicked: tiroir._ouvrirEcran(Ecrans.biblesDisponibles)
            }

            MenuSeparator { Layout.fillWidth: true }

            Ligne {
                objectName: "entreeRessources"
                icone: "book"
                titre: qsTr("Traités & Livres")
                sousTitre: qsTr("PDF à lire ou partager")
                onClicked: {
                    tiroir.close()
                    tiroir.ressourcesDemandees()
                }
            }

            MenuSeparator { Layout.fillWidth: true }

            Ligne {
                objectName: "entreeAudioHorsLigne"
                icone: "download"
                titre: qsTr("Téléchargement audio hors-ligne")
                sousTitre: qsTr("Télécharger un livre entier pour l'écouter sans connexion")
                onClicked: {
                    tiroir.close()
                    tiroir.audioHorsLigneDemande()
                }
            }

            MenuSeparator { Layout.fillWidth: true }

            Ligne {
                objectName: "entreeChallenges"
                Layout.fillWidth: true
                icone: "emoji_events"
                couleurIcone: "#C9A227"
                // French in both languages.
                titre: "Challenges"
                sousTitre: "Défis de lecture collectifs"
                onClicked: tiroir._ouvrirEcran(Ecrans.challenges)
            }

            MenuSeparator { Layout.fillWidth: true }

            Ligne {
                objectName: "entreeWhatsApp"
                icone: "chat"
                couleurIcone: "#25D366"
                titre: qsTr("Nous contacter (WhatsApp)")
                onClicked: tiroir._ouvrirWhatsApp()
            }

            Label {
                objectName: "piedTiroir"
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.bottomMargin: 24
                horizontalAlignment: Text.AlignHCenter
                text: "Sefalu — 100% Offline"
                color: AppTheme.actuel.texteSecondaire
                font.pixelSize: 12
            }
        }
    }

    SelecteurHeure {
        id: selecteurHeure
        titre: qsTr("Heure du rappel quotidien")
        onHeureChoisie: (heure, minute) => ReglagesProvider.definirRappel(heure, minute)
    }

    MessageBref {
        id: message
        objectName: "message"
    }
}
