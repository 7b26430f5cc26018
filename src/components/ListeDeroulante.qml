import QtQuick
import QtQuick.Controls.Material
import Sefalu

// A drop-down list whose box and list stand on the menus' raised surface: in the page's
// colour, which the window gives every control, they would melt into a dark page.
ComboBox {
    id: liste
    Material.background: AppTheme.actuel.surfaceMenu
    // The box says its choice as its value: the text field drawn inside stays out of the way
    // of a screen reader, which would hear an unnamed field.
    Accessible.description: displayText
    Component.onCompleted: liste.contentItem.Accessible.ignored = true
}
