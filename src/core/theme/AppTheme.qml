pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick
import Sefalu

// The light and dark themes, both built on the deep teal #1B6F63 with a gold accent.
// `actuel` follows the reader's choice in ThemeProvider.
QtObject {
    readonly property PaletteTheme themeClair: PaletteTheme {
        sombre: false
        accent: "#1B6F63"
        primaireSurSurface: "#1B6F63"
        voile: "#66000000"
        surface: "#FAF7F0"
        fond: "#FAF7F0"
        barreTitre: "#1B6F63"
        texte: "#2B2B2B"
        texteSecondaire: "#6B665C"
        separateur: "#E4DDCF"
        carte: "#FFFFFF"
        conteneurPrimaire: "#C8EBE4"
        surConteneurPrimaire: "#00201B"
        conteneurSecondaire: "#F5E6B3"
        surConteneurSecondaire: "#261A00"
        conteneurErreur: "#F9DEDC"
        surConteneurErreur: "#410E0B"
        surfaceConteneurHaute: "#EAE4D8"
        surfaceMenu: "#FFFFFF"
        barreNavigation: "#F1ECE1"
        indicateurNavigation: "#52C9A227"
        navigationInactive: "#5E594F"
    }

    readonly property PaletteTheme themeSombre: PaletteTheme {
        sombre: true
        accent: "#E0BD4E"
        primaireSurSurface: "#5BBFAF"
        voile: "#A6000000"
        surface: "#1E1E1E"
        fond: "#121212"
        barreTitre: "#1E1E1E"
        texte: "#EDEDED"
        texteSecondaire: "#A9A49A"
        separateur: "#333333"
        carte: "#1E1E1E"
        conteneurPrimaire: "#0F4F46"
        surConteneurPrimaire: "#C8EBE4"
        conteneurSecondaire: "#4A3F17"
        surConteneurSecondaire: "#F5E6B3"
        conteneurErreur: "#8C1D18"
        surConteneurErreur: "#F9DEDC"
        surfaceConteneurHaute: "#2C2C2C"
        surfaceMenu: "#2C2C2C"
        barreNavigation: "#1E1E1E"
        indicateurNavigation: "#3DC9A227"
        navigationInactive: "#B4AFA5"
    }

    readonly property PaletteTheme actuel: ThemeProvider.modeSombre ? themeSombre : themeClair

    // How long a change of theme takes to blend in.
    readonly property int dureeTransition: 200

    // The desktop layout. From `largeurRail` on, the tabs are reached from a rail on the
    // left instead of the bottom bar. Content stands in a centred column: lists, cards and
    // forms at most `largeurColonne` wide, reading text about `caracteresParLigne`
    // characters a line at the reader's size; chapter tiles keep `tailleTuile`.
    readonly property int largeurRail: 840
    readonly property int largeurColonne: 720
    readonly property int caracteresParLigne: 70
    readonly property int tailleTuile: 60
    // Widths of a screen (the window less the rail) that leave room for two reading
    // columns side by side (a window of about 1100 px), and for two columns of cards or a
    // list beside its detail (a window of 1280 px).
    readonly property int largeurComparaison: 1000
    readonly property int largeurDeuxColonnes: 1190

    // The width of the centred column in `disponible` pixels.
    function largeurLisible(disponible: real): real {
        return Math.min(disponible, largeurColonne)
    }

    // The width of two such columns side by side, 20 apart, inside margins of 16 (from
    // `largeurDeuxColonnes` on): each column's content as wide as the one column's.
    function largeurLisibleDouble(disponible: real): real {
        return Math.min(disponible, 2 * (largeurColonne - 32) + 20 + 32)
    }
}
