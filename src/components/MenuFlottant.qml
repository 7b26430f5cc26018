import QtQuick
import QtQuick.Controls.Material
import Sefalu

// A menu on its own raised surface: the window gives every control the page's colour,
// and a menu in that colour would melt into a dark page.
Menu {
    Material.background: AppTheme.actuel.surfaceMenu
}
