pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The settings tab: one scrolling page with the theme, the interface and Bible languages, the
// reminder time, the offline content, the update check and the version. Every control shows
// the value in force, also after a change made from the side drawer or the reading screen.
Page {
    id: ecran
    // What a screen reader names this page.
    Accessible.name: qsTr("Paramètres")

    // Codes of the languages whose download the Bible-language selector asked for.
    property var _telechargements: ({})
    // The language just chosen, shown until the reading state has switched to it (or failed to).
    property string _langueChoisie: ""

    // Asks the main screen to open its side drawer.
    signal menuDemande()

    // The selection callback of the Bible-language selector: the chosen Bible is read from now on.
    function _changerLangueBiblique(code: string) {
        _langueChoisie = code
        BibleProvider.changerLangue(code).then(() => ecran._langueChoisie = "")
    }

    // The download callback: once installed, the new language becomes the one read.
    function _telechargerLangue(code: string) {
        const demandes = Object.assign({}, _telechargements)
        demandes[code] = true
        _telechargements = demandes
        LanguesBibliqueProvider.telecharger(code).then(
            r => ecran._telechargementTermine(code, r.ok, r.ok ? "" : r.message))
    }

    function _telechargementTermine(code: string, reussi: bool, texte: string) {
        if (!(code in _telechargements))
            return
        const demandes = Object.assign({}, _telechargements)
        delete demandes[code]
        _telechargements = demandes
        if (reussi)
            _changerLangueBiblique(code)
        else if (texte !== "")
            message.afficher(texte)
    }

    function choisirHeureRappel() {
        selecteurHeure.ouvrir(ReglagesProvider.heureRappel, ReglagesProvider.minuteRappel)
    }

    function ouvrirBiblesDisponibles() {
        const fenetre = ecran.ApplicationWindow.window
        if (fenetre && fenetre.navigateur)
            fenetre.navigateur.push(ecranBiblesDisponibles)
    }

    function ouvrirTelechargementsAudio() {
        const fenetre = ecran.ApplicationWindow.window
        if (fenetre && fenetre.navigateur)
            fenetre.navigateur.push(ecranTelechargementsAudio)
    }

    function ouvrirFavoris() {
        const fenetre = ecran.ApplicationWindow.window
        if (fenetre && fenetre.navigateur)
            fenetre.navigateur.push(ecranFavoris)
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
        Behavior on color {
            ColorAnimation { duration: AppTheme.dureeTransition }
        }
    }

    header: BarreTitre {
        titre: qsTr("Paramètres")
        onMenuDemande: ecran.menuDemande()
    }

    Flickable {
        id: page
        objectName: "page"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: AppTheme.largeurLisible(parent.width)
        contentHeight: colonne.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: colonne
            x: 16
            y: 16
            width: page.width - 32
            spacing: 12

            SwitchDelegate {
                id: modeSombre
                objectName: "interrupteurModeSombre"
                focusPolicy: Qt.TabFocus
                Layout.fillWidth: true
                leftPadding: 4
                rightPadding: 4
                text: qsTr("Mode sombre")
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: checked
                font.bold: true
                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                checked: ThemeProvider.modeSombre
                onToggled: ThemeProvider.definir(checked)
            }

            Label {
                Layout.fillWidth: true
                text: qsTr("Langue par défaut")
                color: AppTheme.actuel.texte
                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                font.bold: true
            }

            SelecteurSegments {
                objectName: "segmentsLangue"
                Layout.fillWidth: true
                segments: [{ valeur: "fr", texte: "Français" }, { valeur: "en", texte: "English" }]
                valeur: LocaleProvider.langue
                onChoisi: code => LocaleProvider.definir(code)
            }

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: qsTr("Langue de la Bible")
                color: AppTheme.actuel.texte
                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                font.bold: true
            }

            SelecteurLangueBiblique {
                id: selecteur
                objectName: "selecteurLangueBiblique"
                Layout.fillWidth: true
                codeCourant: ecran._langueChoisie !== "" ? ecran._langueChoisie : BibleProvider.langue
                installees: LanguesBibliqueProvider.installees
                telechargeables: LanguesBibliqueProvider.telechargeables
                onSelectionDemandee: code => ecran._changerLangueBiblique(code)
                onTelechargementDemande: code => ecran._telechargerLangue(code)
            }

            ItemDelegate {
                objectName: "autresBibles"
                focusPolicy: Qt.TabFocus
                // Its text is drawn by its own labels: the row says it as a whole.
                Accessible.name: qsTr("Autres bibles disponibles")
                Layout.fillWidth: true
                // Also after a failed catalogue: the screen it opens offers to try again.
                visible: LanguesBibliqueProvider.telechargeables.count > 0
                         || LanguesBibliqueProvider.etat.statut === EtatChargement.Echec
                leftPadding: 4
                rightPadding: 4
                contentItem: RowLayout {
                    spacing: 16
                    Icone {
                        nom: "library_books"
                        color: AppTheme.actuel.primaireSurSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Autres bibles disponibles")
                        color: AppTheme.actuel.texte
                        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                        elide: Text.ElideRight
                    }
                    Icone {
                        nom: "chevron_right"
                        color: AppTheme.actuel.primaireSurSurface
                    }
                }
                onClicked: ecran.ouvrirBiblesDisponibles()
            }

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: qsTr("Heure du rappel quotidien")
                color: AppTheme.actuel.texte
                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                font.bold: true
            }

            Button {
                id: boutonRappel
                objectName: "boutonRappel"
                focusPolicy: Qt.TabFocus
                flat: true
                text: ReglagesProvider.texteRappel
                Accessible.name: qsTr("Heure du rappel quotidien : %1").arg(text)
                contentItem: RowLayout {
                    spacing: 8
                    Icone {
                        nom: "schedule"
                        taille: 20
                        color: AppTheme.actuel.accent
                    }
                    Label {
                        objectName: "texteRappel"
                        text: boutonRappel.text
                        color: AppTheme.actuel.accent
                        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                        font.weight: Font.Medium
                    }
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: boutonRappel.hovered ? AppTheme.actuel.surfaceConteneurHaute : "transparent"
                    border.width: boutonRappel.visualFocus ? 2 : 1
                    border.color: boutonRappel.visualFocus ? AppTheme.actuel.accent : AppTheme.actuel.texteSecondaire
                }
                onClicked: ecran.choisirHeureRappel()
            }

            MenuSeparator {
                Layout.fillWidth: true
            }

            Label {
                Layout.fillWidth: true
                text: qsTr("Contenu hors-ligne")
                color: AppTheme.actuel.texte
                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                font.bold: true
            }

            ItemDelegate {
                objectName: "mesFavoris"
                focusPolicy: Qt.TabFocus
                // Its text is drawn by its own labels: the row says it as a whole.
                Accessible.name: qsTr("Mes favoris")
                Layout.fillWidth: true
                leftPadding: 4
                rightPadding: 4
                contentItem: RowLayout {
                    spacing: 16
                    Icone {
                        nom: "favorite"
                        color: AppTheme.actuel.primaireSurSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Mes favoris")
                        color: AppTheme.actuel.texte
                        font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                        elide: Text.ElideRight
                    }
                    Icone {
                        nom: "chevron_right"
                        color: AppTheme.actuel.primaireSurSurface
                    }
                }
                onClicked: ecran.ouvrirFavoris()
            }

            ItemDelegate {
                objectName: "audioHorsLigne"
                focusPolicy: Qt.TabFocus
                // Its text is drawn by its own labels: the row says it as a whole.
                Accessible.name: qsTr("Téléchargement audio hors-ligne")
                Accessible.description: qsTr("Télécharger un livre entier pour l'écouter sans connexion")
                Layout.fillWidth: true
                leftPadding: 4
                rightPadding: 4
                contentItem: RowLayout {
                    spacing: 16
                    Icone {
                        nom: "download"
                        color: AppTheme.actuel.primaireSurSurface
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Téléchargement audio hors-ligne")
                            color: AppTheme.actuel.texte
                            font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Télécharger un livre entier pour l'écouter sans connexion")
                            color: AppTheme.actuel.texteSecondaire
                            font.pixelSize: 12
                            wrapMode: Text.Wrap
                            // Bounded, so that the row never grows tall while the hidden tab has no width yet.
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                    }
                    Icone {
                        nom: "chevron_right"
                        color: AppTheme.actuel.primaireSurSurface
                    }
                }
                onClicked: ecran.ouvrirTelechargementsAudio()
            }

            SwitchDelegate {
                objectName: "interrupteurEnchainer"
                focusPolicy: Qt.TabFocus
                Layout.fillWidth: true
                leftPadding: 4
                rightPadding: 4
                text: qsTr("Enchaîner les chapitres")
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: checked
                font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                checked: AudioProvider.enchainerChapitres
                onToggled: AudioProvider.enchainerChapitres = checked
            }

            MenuSeparator {
                Layout.fillWidth: true
            }

            SectionMiseAJour {
                objectName: "sectionMiseAJour"
                Layout.fillWidth: true
            }

            SectionCopies { objectName: "sectionCopies"; Layout.fillWidth: true; onMessageDemande: texte => message.afficher(texte) }

            SectionPartage { objectName: "sectionPartage"; Layout.fillWidth: true; onMessageDemande: texte => message.afficher(texte) }

            SectionDonnees { objectName: "sectionDonnees"; Layout.fillWidth: true; onMessageDemande: texte => message.afficher(texte) }

            MenuSeparator {
                Layout.fillWidth: true
            }

            Label {
                objectName: "ligneVersion"
                Layout.fillWidth: true
                text: qsTr("Sefalu — version %1").arg(ReglagesProvider.version)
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

    Component {
        id: ecranBiblesDisponibles
        BiblesDisponiblesScreen {}
    }

    Component {
        id: ecranFavoris
        FavorisScreen {}
    }

    Component {
        id: ecranTelechargementsAudio
        TelechargementsScreen {}
    }

    MessageBref {
        id: message
        objectName: "message"
    }
}
