pragma ComponentBehavior: Bound
import QtQuick
import Sefalu

// The veil behind a modal pop-up, from the theme: it darkens the page in both themes
// (the style's own veil lifts a dark page). Set as a pop-up's `T.Overlay.modal`.
Rectangle {
    color: AppTheme.actuel.voile
}
