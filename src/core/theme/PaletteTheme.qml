pragma ComponentBehavior: Bound
import QtQuick

// The colours and measures of one theme. The brand colours are shared; each theme
// gives its surfaces and texts.
QtObject {
    required property bool sombre

    readonly property color primaire: "#1B6F63"
    readonly property color surPrimaire: "#FFFFFF"
    readonly property color secondaire: "#C9A227"
    readonly property color erreur: "#B3261E"

    // Selected and active elements drawn on the surfaces: the brand teal on light
    // surfaces, gold on dark ones where the teal would lack contrast.
    required property color accent
    // The brand teal as an icon or a text drawn straight on a surface: the brand colour
    // itself on light surfaces, a lighter teal on dark ones (3:1 and more for icons).
    required property color primaireSurSurface

    required property color surface
    required property color fond
    required property color barreTitre
    readonly property color barreTitreTexte: "#FFFFFF"
    required property color texte
    // Captions, hints and inactive labels.
    required property color texteSecondaire
    required property color separateur
    required property color carte
    // Tinted panels: the brand teal's container (chapter tiles) and the gold's (banners).
    required property color conteneurPrimaire
    required property color surConteneurPrimaire
    required property color conteneurSecondaire
    required property color surConteneurSecondaire
    // Bars that report a failure (the chapter audio's error bar).
    required property color conteneurErreur
    required property color surConteneurErreur
    // The most raised surface: the mini audio player.
    required property color surfaceConteneurHaute
    // Menus, raised above the page: a shadow marks them on the light theme, their own
    // lighter grey on the dark one, where no shadow shows.
    required property color surfaceMenu
    required property color barreNavigation
    // The pill behind the selected destination of the navigation bar, and what it holds.
    required property color indicateurNavigation
    readonly property color navigationActive: accent
    required property color navigationInactive
    // The ring around the control that has the keyboard focus (3:1 and more on surfaces).
    readonly property color anneauFocus: sombre ? "#E0BD4E" : "#1B6F63"
    // Drawn just outside that ring, so that it shows on the brand colour too (the title
    // bar, the verse of the day), where the ring alone would melt in.
    readonly property color haloFocus: sombre ? "#121212" : "#FFFFFF"
    // The veil behind drawers and dialogs: it always darkens the page behind, stronger
    // on the dark theme where a light veil would lift the page instead.
    required property color voile
    // Text and icons over the daily picture: white on the picture darkened by
    // `voileImage`, enough for 4.5:1 even over a white sky.
    readonly property real voileImage: 0.6
    readonly property color texteSurImage: "#FFFFFF"
    readonly property color texteSurImageSecondaire: Qt.rgba(1, 1, 1, 0.85)

    // Text styles: large titles, large and medium body text.
    readonly property int poidsTitre: Font.Bold
    readonly property real tailleCorpsLarge: 17
    readonly property real tailleCorpsMoyen: 15
    readonly property real hauteurLigne: 1.5

    // Raised buttons and cards.
    readonly property color bouton: primaire
    readonly property color boutonTexte: "#FFFFFF"
    readonly property real rayonBouton: 10
    readonly property real margeBoutonHorizontale: 20
    readonly property real margeBoutonVerticale: 14
    readonly property real rayonCarte: 12
    readonly property int elevationCarte: 1
}
