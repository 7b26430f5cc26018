pragma Singleton
import QtQuick

// Where every screen and every piece made after the first frame is found: one table, so that
// a component names a screen, not its file (the shell's tests open each address). Addresses,
// not components: nothing is compiled before it is first shown.
QtObject {
    // The five tabs.
    readonly property url accueil: Qt.resolvedUrl("accueil/AccueilScreen.qml")
    readonly property url lecture: Qt.resolvedUrl("lecture/LectureScreen.qml")
    readonly property url plans: Qt.resolvedUrl("plans/PlansScreen.qml")
    readonly property url recherche: Qt.resolvedUrl("recherche/RechercheScreen.qml")
    readonly property url parametres: Qt.resolvedUrl("parametres/ParametresScreen.qml")

    // Screens pushed over the tabs.
    readonly property url biblesDisponibles: Qt.resolvedUrl("bibles_disponibles/BiblesDisponiblesScreen.qml")
    readonly property url challenges: Qt.resolvedUrl("challenges/ChallengeListScreen.qml")
    readonly property url detailChallenge: Qt.resolvedUrl("challenges/ChallengeDetailScreen.qml")
    readonly property url ressources: Qt.resolvedUrl("ressources/RessourcesScreen.qml")
    readonly property url telechargements: Qt.resolvedUrl("telechargements/TelechargementsScreen.qml")

    // Pieces of the window made after its first frame.
    readonly property url tiroir: Qt.resolvedUrl("../components/AppDrawer.qml")
    readonly property url partage: Qt.resolvedUrl("../components/ShareDialog.qml")
    readonly property url offreMiseAJour: Qt.resolvedUrl("../components/DialogueMiseAJour.qml")
    readonly property url raccourcis: Qt.resolvedUrl("../components/RaccourcisFenetre.qml")
    readonly property url feuilleRaccourcis: Qt.resolvedUrl("../components/RaccourcisClavierSheet.qml")
    readonly property url allerA: Qt.resolvedUrl("lecture/DialogueAllerA.qml")

    // Every address above, for the tests.
    readonly property var toutes: [accueil, lecture, plans, recherche, parametres, biblesDisponibles, challenges,
        detailChallenge, ressources, telechargements, tiroir, partage, offreMiseAJour, raccourcis, feuilleRaccourcis,
        allerA]
}
