pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Sefalu

// The application frame: theme and interface language from their providers, and the
// navigator whose first screen is the main navigation. Changing theme or language
// re-evaluates bindings in place; no screen is rebuilt.
ApplicationWindow {
    id: fenetre

    // Pushes screens over the main tabs, for the screens and for code outside them.
    readonly property alias navigateur: navigateur
    // True from the first frame on: what the reader does not see yet is built after it.
    property bool premiereImage: false

    width: 420
    height: 780
    // Narrow enough for a phone-like window, wide enough that every tab label and the
    // testament filter stay whole.
    minimumWidth: 380
    minimumHeight: 520
    // Shown by the start-up once the reader's size and place are back: never drawn at this
    // default size first.
    visible: false
    // Where the reader is: the chapter open, else the app's name alone. The Bible is not
    // asked before the first frame.
    title: premiereImage && BibleProvider.livreCourant
           ? qsTr("%1 %2 — Sefalu").arg(BibleProvider.livreCourant.nom).arg(BibleProvider.chapitreCourant)
           : "Sefalu"

    locale: LocaleProvider.locale
    // Buttons say their text as written ("Annuler" beside "Supprimer"), not in the style's
    // capitals.
    font.capitalization: Font.MixedCase
    Material.theme: ThemeProvider.modeSombre ? Material.Dark : Material.Light
    Material.primary: AppTheme.actuel.primaire
    Material.accent: AppTheme.actuel.accent
    Material.background: AppTheme.actuel.fond
    Material.foreground: AppTheme.actuel.texte

    color: AppTheme.actuel.fond
    // Set on the next turn of the event loop: the frame is out first.
    onFrameSwapped: {
        if (!premiereImage)
            Qt.callLater(() => fenetre.premiereImage = true)
    }
    Behavior on color {
        ColorAnimation { duration: AppTheme.dureeTransition }
    }

    StackView {
        id: navigateur
        objectName: "navigateur"
        anchors.fill: parent
        // Holds the keyboard when no control does, so that Escape and Backspace reach it.
        focus: true
        // Back from a pushed screen. Pop-ups, text fields and the reading screen's own keys
        // take these keys first.
        Keys.onPressed: evenement => {
            const retour = evenement.key === Qt.Key_Escape || evenement.key === Qt.Key_Back
                         || (evenement.key === Qt.Key_Backspace && evenement.modifiers === Qt.NoModifier)
            if (retour && depth > 1 && chargeurRaccourcis.item) {
                chargeurRaccourcis.item.retour()
                evenement.accepted = true
            }
        }
        initialItem: MainNavigationScreen {
            objectName: "mainNavigationScreen"
            ongletsActifs: fenetre.premiereImage
            ongletsAsynchrones: true
        }
    }

    // The keyboard focus, shown over everything, pop-ups included.
    AnneauFocus {
        parent: Overlay.overlay
        fenetreSuivie: fenetre
    }

    // The one share dialog of the app (screens ask ShareService, this shows it), made at the
    // first share: it opens on the request that made it. The offer of a new version is made
    // when there is one. Neither costs memory in a run that never needs it.
    property Item _offreMiseAJour: null
    property bool _partagePret: false
    Connections {
        target: ShareService
        enabled: !fenetre._partagePret
        function onActiveChanged() {
            if (!ShareService.active)
                return
            fenetre._partagePret = true
            const partage = Qt.createComponent(Ecrans.partage)
            if (!partage.createObject(fenetre))
                console.warn("The share dialog could not be made:", partage.errorString())
        }
    }
    Connections {
        target: MiseAJourProvider
        enabled: fenetre._offreMiseAJour === null
        function onOffreDisponible(version: string, url: url) {
            const offre = Qt.createComponent(Ecrans.offreMiseAJour)
            fenetre._offreMiseAJour = offre.createObject(fenetre.contentItem, { objectName: "offreMiseAJour" })
            if (fenetre._offreMiseAJour)
                fenetre._offreMiseAJour.offrir(version, url)
            else
                console.warn("The update offer could not be made:", offre.errorString())
        }
    }

    // One look for a new version, 2 s after start; gone with the window if it closes before.
    Timer {
        interval: 2000
        running: fenetre.premiereImage
        onTriggered: MiseAJourProvider.verifierAutomatiquement()
    }

    // A challenge link opens its challenge over whatever is shown (the screen is loaded by
    // address when first needed).
    Connections {
        target: ChallengeProvider
        function onOuvertureDemandee(challenge) {
            navigateur.push(Ecrans.detailChallenge, { challenge: challenge })
        }
    }

    // The window's keyboard shortcuts, made after the first frame (by address: not even
    // their code is loaded before it).
    Loader {
        id: chargeurRaccourcis
        objectName: "chargeurRaccourcis"
        active: fenetre.premiereImage
        source: Ecrans.raccourcis
        onLoaded: {
            item.fenetre = fenetre
            item.navigateur = navigateur
        }
    }

    // The keyboard's media keys, when they reach the window rather than the desktop (which
    // sends them through the media controls service instead).
    Shortcut {
        sequences: ["Toggle Media Play/Pause"]
        context: Qt.ApplicationShortcut
        enabled: AudioProvider.statut === AudioProvider.Lecture || AudioProvider.statut === AudioProvider.Pause
                 || AudioProvider.statut === AudioProvider.Pret
        onActivated: AudioProvider.basculerLecture()
    }
    Shortcut {
        sequences: ["Media Play"]
        context: Qt.ApplicationShortcut
        enabled: AudioProvider.statut === AudioProvider.Pause || AudioProvider.statut === AudioProvider.Pret
        onActivated: AudioProvider.basculerLecture()
    }
    Shortcut {
        sequences: ["Media Pause"]
        context: Qt.ApplicationShortcut
        enabled: AudioProvider.statut === AudioProvider.Lecture
        onActivated: AudioProvider.basculerLecture()
    }
    Shortcut {
        sequences: ["Media Stop"]
        context: Qt.ApplicationShortcut
        enabled: AudioProvider.statut !== AudioProvider.Inactif
        onActivated: AudioProvider.arreter()
    }
}
