pragma ComponentBehavior: Bound
import QtQuick
import Sefalu

// Hands an address to another application and says when none could take it. The system's
// answer comes later; `echec` is emitted only for this object's last request, and not at
// all once the object is gone with its screen.
QtObject {
    id: ouverture

    // An address from the content server opens only when it is a web address.
    property bool duServeur: true
    property int _demande: 0

    signal echec()

    function ouvrir(adresse: url) {
        _demande = duServeur ? UrlOpener.openWeb(adresse) : UrlOpener.open(adresse)
    }

    property Connections _reponses: Connections {
        target: UrlOpener
        function onFinished(demande: int, ouvert: bool) {
            if (demande === ouverture._demande && !ouvert)
                ouverture.echec()
        }
    }
}
