import QtQuick
import QtTest
import Sefalu

// WCAG 2.1 AA contrast of the theme's colour pairs, light and dark: 4.5:1 for text,
// 3:1 for icons and controls. A translucent colour is laid on what is under it first.
TestCase {
    name: "Contraste"

    function lineaire(c) {
        return c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
    }
    function luminance(c) {
        return 0.2126 * lineaire(c.r) + 0.7152 * lineaire(c.g) + 0.0722 * lineaire(c.b)
    }
    // `dessus` laid over the opaque `dessous`.
    function composer(dessus, dessous) {
        const a = dessus.a
        return Qt.rgba(dessus.r * a + dessous.r * (1 - a), dessus.g * a + dessous.g * (1 - a),
                       dessus.b * a + dessous.b * (1 - a), 1)
    }
    function rapport(texte, fond) {
        const l1 = luminance(composer(texte, fond))
        const l2 = luminance(fond)
        return (Math.max(l1, l2) + 0.05) / (Math.min(l1, l2) + 0.05)
    }
    // The worst daily picture for white text: a white sky under the card's veil.
    function imageVoilee(p) {
        return composer(Qt.rgba(0, 0, 0, p.voileImage), Qt.rgba(1, 1, 1, 1))
    }

    readonly property real texte: 4.5
    readonly property real icone: 3

    function test_paires_data() {
        const lignes = []
        for (const [nom, p] of [["clair", AppTheme.themeClair], ["sombre", AppTheme.themeSombre]]) {
            const paires = [
                ["texte sur fond", p.texte, p.fond, texte],
                ["texte sur carte", p.texte, p.carte, texte],
                ["texte secondaire sur fond", p.texteSecondaire, p.fond, texte],
                ["texte secondaire sur carte", p.texteSecondaire, p.carte, texte],
                ["texte de menu", p.texte, p.surfaceMenu, texte],
                ["titre de barre", p.barreTitreTexte, p.barreTitre, texte],
                ["onglet inactif", p.navigationInactive, p.barreNavigation, texte],
                ["onglet actif", p.navigationActive, p.barreNavigation, icone],
                ["tuile de chapitre", p.surConteneurPrimaire, p.conteneurPrimaire, texte],
                // The verse being heard keeps the reading text colour on its tint, with a bar.
                ["verset entendu", p.texte, p.conteneurPrimaire, texte],
                ["barre du verset entendu", p.primaireSurSurface, p.conteneurPrimaire, icone],
                ["bannière", p.surConteneurSecondaire, p.conteneurSecondaire, texte],
                ["barre d'erreur", p.surConteneurErreur, p.conteneurErreur, texte],
                ["bouton", p.boutonTexte, p.bouton, texte],
                ["accent sur fond", p.accent, p.fond, icone],
                ["accent sur carte", p.accent, p.carte, icone],
                ["icône sarcelle sur fond", p.primaireSurSurface, p.fond, icone],
                ["icône sarcelle sur carte", p.primaireSurSurface, p.carte, icone],
                ["icône sarcelle sur surface", p.primaireSurSurface, p.surface, icone],
                ["anneau de focus sur fond", p.anneauFocus, p.fond, icone],
                ["anneau de focus sur barre", p.anneauFocus, p.barreNavigation, icone],
                ["texte du jour sur image", p.texteSurImage, imageVoilee(p), texte],
                ["référence du jour sur image", p.texteSurImageSecondaire, imageVoilee(p), texte],
                ["texte du jour sur la couleur", p.texteSurImage, p.primaire, texte],
                ["référence du jour sur la couleur", p.texteSurImageSecondaire, p.primaire, texte]
            ]
            for (const [paire, devant, derriere, minimum] of paires)
                lignes.push({ tag: nom + ": " + paire, devant: devant, derriere: derriere, minimum: minimum })
        }
        return lignes
    }

    function test_paires(donnees) {
        const r = rapport(donnees.devant, donnees.derriere)
        verify(r >= donnees.minimum, donnees.tag + ": " + r.toFixed(2) + ":1, " + donnees.minimum + ":1 wanted")
    }

    // The modal veil darkens the page in both themes.
    function test_voileAssombrit_data() {
        return [{ tag: "clair", p: AppTheme.themeClair }, { tag: "sombre", p: AppTheme.themeSombre }]
    }
    function test_voileAssombrit(donnees) {
        const p = donnees.p
        verify(luminance(composer(p.voile, p.fond)) < luminance(p.fond))
        verify(luminance(composer(p.voile, p.fond)) < 0.5 * luminance(p.fond))
    }

    // The checker itself, on pairs whose ratios are known.
    function test_rapportsConnus() {
        fuzzyCompare(rapport(Qt.rgba(0, 0, 0, 1), Qt.rgba(1, 1, 1, 1)), 21, 0.01)
        fuzzyCompare(rapport(Qt.color("#1B6F63"), Qt.color("#1E1E1E")), 2.9, 0.15)
    }
}
