import QtQuick
import QtQuick.Controls.Material
import Sefalu

// A drop-down list whose box and list stand on the menus' raised surface: in the page's
// colour, which the window gives every control, they would melt into a dark page.
ComboBox {
    Material.background: AppTheme.actuel.surfaceMenu
}
