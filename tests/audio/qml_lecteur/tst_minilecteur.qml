import QtQuick
import QtQuick.Controls
import QtTest
import Sefalu

// The reading screen's chapter audio on the app's real state: the top bar button and the
// mini player under the text, playing real Opus files to libmpv's null output. Jean 1 and 2
// last a minute, Genèse 1 a second and a half; Psaumes 1 holds bytes that are no audio.
Item {
    id: racine
    width: 480
    height: 800

    Component {
        id: composantEcran
        LectureScreen {
            width: racine.width
            height: racine.height
        }
    }

    TestCase {
        id: test
        name: "AudioLecture"
        when: windowShown
        // Waits for the task's one result and gives it.
        function attendre(tache) {
            let resultat = undefined
            tache.then(r => resultat = r)
            tryVerify(() => resultat !== undefined, 5000)
            return resultat
        }

        // The value of a task that must succeed.
        function valeur(tache) {
            const r = attendre(tache)
            verify(r.ok, r.message)
            return r.valeur
        }

        function trouver(parent, nom) {
            const objet = findChild(parent, nom)
            verify(objet !== null, "no " + nom)
            return objet
        }

        function ouvrir(abreviation, chapitre) {
            const livre = BibleProvider.livres.find(l => l.abreviation === abreviation)
            compare(valeur(BibleProvider.chargerChapitre(livre, chapitre)), true)
        }

        // The screen on a chapter, its audio button shown.
        function ecranSur(abreviation, chapitre) {
            const ecran = createTemporaryObject(composantEcran, racine)
            verify(ecran !== null)
            ouvrir(abreviation, chapitre)
            tryCompare(ecran, "mode", "lecture")
            tryVerify(() => trouver(ecran, "boutonAudio").visible)
            // The top bar lays its buttons out at the next frame: a click before it would land
            // on the Bible language button where the audio button is about to be.
            waitForRendering(ecran)
            return ecran
        }

        // The name of the icon that the top bar button shows.
        function iconeBouton(ecran) {
            return trouver(ecran, "boutonAudio").contentItem.children[0].nom
        }

        // Presses the headphones and waits for the chapter to play.
        function ecouter(ecran) {
            mouseClick(trouver(ecran, "boutonAudio"))
            tryCompare(AudioProvider, "statut", AudioProvider.Lecture, 10000)
            const lecteur = trouver(ecran, "miniLecteur")
            tryVerify(() => lecteur.visible && trouver(lecteur, "commandes").visible)
            return lecteur
        }

        function elementDeMenu(menu, texte) {
            for (let i = 0; i < menu.count; ++i) {
                const element = menu.itemAt(i)
                if (element && element.text === texte)
                    return element
            }
            fail("no menu item " + texte)
        }

        // Opens the menu of `bouton` with the mouse and picks the item reading `texte`.
        function choisir(lecteur, bouton, menu, texte) {
            mouseClick(trouver(lecteur, bouton))
            const m = trouver(lecteur, menu)
            tryCompare(m, "opened", true)
            mouseClick(elementDeMenu(m, texte))
            tryCompare(m, "visible", false)
        }

        function initTestCase() {
            compare(valeur(BibleProvider.init()), true)
        }

        function init() {
            LocaleProvider.definir("fr")
            AudioProvider.arreter()
            AudioProvider.changerVitesse(1)
            AudioProvider.reglerMinuterie(AudioProvider.Aucune)
            BibleProvider.fermerLecture()
            if (BibleProvider.langue !== "fr")
                compare(valeur(BibleProvider.changerLangue("fr")), true)
        }

        function cleanupTestCase() {
            AudioProvider.arreter()
            LocaleProvider.definir("fr")
        }

        // No book open, no audio; a chapter open shows the headphones and nothing under the text.
        function test_sansLivrePasDeBouton() {
            const ecran = createTemporaryObject(composantEcran, racine)
            compare(ecran.mode, "livres")
            verify(!trouver(ecran, "boutonAudio").visible)
            verify(!trouver(ecran, "miniLecteur").visible)
            ouvrir("jo", 1)
            tryCompare(ecran, "mode", "lecture")
            verify(trouver(ecran, "boutonAudio").visible)
            verify(trouver(ecran, "boutonAudio").enabled)
            compare(iconeBouton(ecran), "headphones")
            compare(trouver(ecran, "boutonAudio").Accessible.name, "Écouter ce chapitre")
            compare(trouver(trouver(ecran, "boutonAudio"), "infobulle").text, "Écouter ce chapitre")
            verify(!trouver(ecran, "miniLecteur").visible)
        }

        // The headphones play the chapter: the mini player's position runs against its length;
        // its large button pauses and resumes, and the top button follows.
        function test_lecturePuisPause() {
            const ecran = ecranSur("jo", 1)
            const lecteur = ecouter(ecran)
            verify(AudioProvider.estChapitreActif("fr", "jo", 1))
            verify(!trouver(lecteur, "barreTelechargement").visible)
            verify(!trouver(lecteur, "barreErreur").visible)
            const bouton = trouver(lecteur, "boutonLecturePause")
            verify(bouton.visible)
            compare(bouton.contentItem.nom, "pause_circle")
            compare(iconeBouton(ecran), "pause_circle")
            compare(trouver(ecran, "boutonAudio").Accessible.name, "Pause")
            compare(trouver(trouver(ecran, "boutonAudio"), "infobulle").text, "Pause")
            tryCompare(trouver(lecteur, "dureeTexte"), "text", "01:00", 5000)
            const curseur = trouver(lecteur, "curseurPosition")
            verify(curseur.enabled)
            tryVerify(() => curseur.to >= 59000 && curseur.to <= 61000, 5000, "slider's length " + curseur.to)
            tryCompare(trouver(lecteur, "positionTexte"), "text", "00:01", 5000)
            verify(curseur.value >= 1000 && curseur.value <= curseur.to, "slider at " + curseur.value)

            mouseClick(bouton)
            tryCompare(AudioProvider, "statut", AudioProvider.Pause)
            verify(lecteur.visible)
            compare(bouton.contentItem.nom, "play_circle")
            compare(iconeBouton(ecran), "play_circle")
            compare(trouver(ecran, "boutonAudio").Accessible.name, "Lecture")
            compare(trouver(trouver(ecran, "boutonAudio"), "infobulle").text, "Lecture")
            mouseClick(bouton)
            tryCompare(AudioProvider, "statut", AudioProvider.Lecture)
            compare(bouton.contentItem.nom, "pause_circle")
            // The top button toggles too, and its tooltip, waiting to show when the click
            // came, shows what the button now does.
            const boutonAudio = trouver(ecran, "boutonAudio")
            boutonAudio.hoverEnabled = true   // the offscreen platform reports no pointer
            mouseMove(boutonAudio)
            mouseClick(boutonAudio)
            tryCompare(AudioProvider, "statut", AudioProvider.Pause)
            const infobulle = trouver(boutonAudio, "infobulle")
            tryVerify(() => infobulle.opened, 2000, "tooltip shown")
            compare(infobulle.text, "Lecture")
        }

        function test_vitesse_data() {
            return [
                { tag: "français", langue: "fr", choix: "1,5×", initial: "1×" },
                { tag: "anglais", langue: "en", choix: "1.5×", initial: "1×" }
            ]
        }

        // The speed button opens the speeds; the one picked is the player's and the button's.
        function test_vitesse(data) {
            LocaleProvider.definir(data.langue)
            const ecran = ecranSur("jo", 1)
            const lecteur = ecouter(ecran)
            const bouton = trouver(lecteur, "boutonVitesse")
            compare(bouton.text, data.initial)
            choisir(lecteur, "boutonVitesse", "menuVitesse", data.choix)
            compare(AudioProvider.vitesse, 1.5)
            compare(bouton.text, data.choix)
            // The menu ticks the speed chosen, and only it.
            const menu = trouver(lecteur, "menuVitesse")
            verify(elementDeMenu(menu, data.choix).checked)
            verify(!elementDeMenu(menu, data.initial).checked)
            // A one-of choice: the speed in force, picked again, stays the one ticked.
            choisir(lecteur, "boutonVitesse", "menuVitesse", data.choix)
            compare(AudioProvider.vitesse, 1.5)
            verify(elementDeMenu(menu, data.choix).checked)
            compare(Array.from({ length: menu.count }, (_, i) => menu.itemAt(i).checked).filter(c => c).length, 1)
            compare(AudioProvider.statut, AudioProvider.Lecture)
        }

        // A quarter of an hour from the sleep menu shows the minutes left by the moon;
        // "Désactivée" takes it off.
        function test_minuterie() {
            const ecran = ecranSur("jo", 1)
            const lecteur = ecouter(ecran)
            const reste = trouver(lecteur, "minuterieRestante")
            verify(!reste.visible)
            choisir(lecteur, "boutonMinuterie", "menuMinuterie", "15 minutes")
            compare(AudioProvider.minuterie, AudioProvider.Minutes15)
            verify(reste.visible)
            compare(reste.text, "Arrêt dans 15 minutes")
            // A sentence of its own in English too, with its plural.
            LocaleProvider.definir("en")
            tryCompare(reste, "text", "Stops in 15 minutes")
            LocaleProvider.definir("fr")
            tryCompare(reste, "text", "Arrêt dans 15 minutes")
            verify(elementDeMenu(trouver(lecteur, "menuMinuterie"), "15 minutes").checked)

            choisir(lecteur, "boutonMinuterie", "menuMinuterie", "Fin du chapitre")
            compare(AudioProvider.minuterie, AudioProvider.FinChapitre)
            compare(reste.text, "Arrêt à la fin du chapitre")
            LocaleProvider.definir("en")
            tryCompare(reste, "text", "Stops at the end of the chapter")
            LocaleProvider.definir("fr")

            choisir(lecteur, "boutonMinuterie", "menuMinuterie", "Désactivée")
            compare(AudioProvider.minuterie, AudioProvider.Aucune)
            verify(!reste.visible)
            compare(AudioProvider.statut, AudioProvider.Lecture)
        }

        // The close button stops the audio and hides the mini player; headphones again.
        function test_fermer() {
            const ecran = ecranSur("jo", 1)
            const lecteur = ecouter(ecran)
            mouseClick(trouver(trouver(lecteur, "commandes"), "boutonFermerAudio"))
            compare(AudioProvider.statut, AudioProvider.Inactif)
            compare(AudioProvider.chapitreActif, 0)
            verify(!lecteur.visible)
            compare(iconeBouton(ecran), "headphones")
        }

        function test_fichierAbime_data() {
            return [
                { tag: "français", langue: "fr", texte: "Audio indisponible pour ce chapitre" },
                { tag: "anglais", langue: "en", texte: "Audio unavailable for this chapter" }
            ]
        }

        // A file that is no audio: the error mark and the error bar, whose close button clears it.
        function test_fichierAbime(data) {
            LocaleProvider.definir(data.langue)
            const ecran = ecranSur("ps", 1)
            mouseClick(trouver(ecran, "boutonAudio"))
            tryCompare(AudioProvider, "statut", AudioProvider.Erreur, 10000)
            const lecteur = trouver(ecran, "miniLecteur")
            verify(lecteur.visible)
            const barre = trouver(lecteur, "barreErreur")
            verify(barre.visible)
            verify(!trouver(lecteur, "commandes").visible)
            verify(!trouver(lecteur, "barreTelechargement").visible)
            let texte = ""
            for (let i = 0; i < barre.children.length; ++i) {
                const enfant = barre.children[i]
                if (enfant.text !== undefined && enfant.objectName !== "boutonFermerAudio")
                    texte = enfant.text
            }
            compare(texte, data.texte)
            compare(iconeBouton(ecran), "error_outline")


            mouseClick(trouver(barre, "boutonFermerAudio"))
            compare(AudioProvider.statut, AudioProvider.Inactif)
            verify(!lecteur.visible)
            compare(iconeBouton(ecran), "headphones")
        }

        // Turning to another chapter hides the mini player while the audio goes on; coming
        // back shows it again.
        function test_autreChapitre() {
            const ecran = ecranSur("jo", 1)
            const lecteur = ecouter(ecran)
            ouvrir("jo", 2)
            tryCompare(lecteur, "visible", false)
            compare(iconeBouton(ecran), "headphones")
            compare(AudioProvider.statut, AudioProvider.Lecture)
            verify(AudioProvider.estChapitreActif("fr", "jo", 1))
            const avant = AudioProvider.position
            tryVerify(() => AudioProvider.position >= avant + 500, 5000, "the audio goes on")

            ouvrir("jo", 1)
            tryCompare(lecteur, "visible", true)
            verify(trouver(lecteur, "commandes").visible)
            compare(iconeBouton(ecran), "pause_circle")
        }

        // A chapter played to its end: the play mark at 00:00 under the text, headphones at
        // the top, which start it again.
        function test_finDuChapitre() {
            const ecran = ecranSur("gn", 1)
            const lecteur = ecouter(ecran)
            tryCompare(AudioProvider, "statut", AudioProvider.Pret, 10000)
            verify(lecteur.visible)
            verify(trouver(lecteur, "commandes").visible)
            compare(trouver(lecteur, "boutonLecturePause").contentItem.nom, "play_circle")
            compare(trouver(lecteur, "positionTexte").text, "00:00")
            compare(iconeBouton(ecran), "headphones")
            mouseClick(trouver(ecran, "boutonAudio"))
            tryCompare(AudioProvider, "statut", AudioProvider.Lecture, 10000)
        }
    }
}
