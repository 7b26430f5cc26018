pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Sefalu

// The days of one plan, each with its portion: the box (or a tap on the row beside the
// text) ticks or unticks the whole day, the text or the open button opens its first
// chapter. Keyboard: arrows move, Space ticks, Enter opens.
Page {
    id: ecran

    property int planId: 0
    property string nomPlan
    // Shown beside the list of plans on a wide window rather than pushed: no title bar of
    // its own, and a chapter opens on the window's navigator.
    property bool integre: false
    // The last move in the list came from the keyboard: its current row is highlighted.
    property bool _clavier: false

    readonly property alias jours: jours

    function ouvrir(ligne: int) {
        const fenetre = ecran.ApplicationWindow.window
        const pile = ecran.StackView.view ? ecran.StackView.view : (fenetre ? fenetre.navigateur : null)
        if (jours.ouvrir(ligne) && pile)
            pile.push(composantLecture)
    }

    function basculer(ligne: int) {
        jours.basculer(ligne)
    }

    JoursPlanModel {
        id: jours
        plans: PlanLectureProvider
        planId: ecran.planId
        // The keyboard starts on the first day.
        onCharge: if (liste.currentIndex < 0 && liste.count > 0) liste.currentIndex = 0
    }

    Connections {
        target: PlanLectureProvider
        function onEchec(texte: string) {
            if (ecran.StackView.status === StackView.Active)
                message.afficher(texte)
        }
    }

    background: Rectangle {
        color: AppTheme.actuel.fond
    }

    header: BarreTitre {
        visible: !ecran.integre
        titre: ecran.nomPlan
        boutonMenu: false
        boutonRetour: true
        onRetourDemande: if (ecran.StackView.view) ecran.StackView.view.pop()
    }

    StackView.onActivated: liste.forceActiveFocus()

    VueEtatChargement {
        objectName: "etatJours"
        anchors.centerIn: parent
        width: parent.width - 48
        etat: jours.etat
    }

    ListView {
        id: liste
        objectName: "listeJours"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        // The centred column of a readable width on a wide window.
        width: AppTheme.largeurLisible(parent.width)
        visible: jours.etat.statut === EtatChargement.Pret
        clip: true
        topMargin: 8
        bottomMargin: 8
        focus: true
        keyNavigationEnabled: true
        highlightFollowsCurrentItem: false
        model: jours
        ScrollBar.vertical: ScrollBar {}

        Accessible.role: Accessible.List
        Accessible.name: ecran.nomPlan

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Escape && ecran.StackView.view) {
                ecran.StackView.view.pop()
                event.accepted = true
                return
            }
            ecran._clavier = true
            if (liste.currentIndex < 0 || liste.currentIndex >= liste.count)
                return
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                ecran.ouvrir(liste.currentIndex)
                event.accepted = true
            } else if (event.key === Qt.Key_Space) {
                ecran.basculer(liste.currentIndex)
                event.accepted = true
            }
        }

        delegate: ItemDelegate {
            id: ligne
            required property int index
            required property int jour
            required property string label
            required property bool lu

            readonly property bool surbrillance: ListView.isCurrentItem && liste.activeFocus && ecran._clavier

            objectName: "jour_" + jour
            x: (liste.width - width) / 2
            width: Math.min(liste.width, 760)
            focusPolicy: Qt.NoFocus
            leftPadding: 8
            rightPadding: 8
            topPadding: 2
            bottomPadding: 2

            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: lu
            Accessible.name: texte.text

            background: Rectangle {
                color: ligne.surbrillance ? Qt.rgba(AppTheme.actuel.accent.r, AppTheme.actuel.accent.g,
                                                    AppTheme.actuel.accent.b, 0.14)
                       : ligne.down ? (AppTheme.actuel.sombre ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.05))
                       : "transparent"
                Rectangle {
                    objectName: "surbrillance"
                    visible: ligne.surbrillance
                    width: 4
                    height: parent.height
                    color: AppTheme.actuel.accent
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    height: 1
                    color: AppTheme.actuel.separateur
                }
            }

            contentItem: RowLayout {
                spacing: 4

                CheckBox {
                    objectName: "case"
                    focusPolicy: Qt.NoFocus
                    checked: ligne.lu
                    onToggled: {
                        ecran._clavier = false
                        liste.currentIndex = ligne.index
                        ecran.basculer(ligne.index)
                    }
                }
                Label {
                    id: texte
                    objectName: "texte"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: "Jour %1 — %2".arg(ligne.jour).arg(ligne.label)
                    color: ligne.lu ? AppTheme.actuel.texteSecondaire : AppTheme.actuel.texte
                    font.strikeout: ligne.lu
                    font.pixelSize: AppTheme.actuel.tailleCorpsMoyen
                    elide: Text.ElideRight
                    // The text opens the day; the rest of the row ticks it.
                    MouseArea {
                        width: Math.min(parent.width, parent.implicitWidth)
                        height: parent.height
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            ecran._clavier = false
                            liste.currentIndex = ligne.index
                            ecran.ouvrir(ligne.index)
                        }
                    }
                }
                ToolButton {
                    objectName: "ouvrir"
                    focusPolicy: Qt.NoFocus
                    Accessible.name: qsTr("Ouvrir ce chapitre")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: qsTr("Ouvrir ce chapitre")
                    contentItem: Item {
                        implicitWidth: 24
                        implicitHeight: 24
                        Icone {
                            anchors.centerIn: parent
                            nom: "open_in_new"
                            color: AppTheme.actuel.sombre ? AppTheme.actuel.accent : AppTheme.actuel.primaire
                        }
                    }
                    onClicked: {
                        ecran._clavier = false
                        liste.currentIndex = ligne.index
                        ecran.ouvrir(ligne.index)
                    }
                }
            }

            onClicked: {
                ecran._clavier = false
                liste.currentIndex = ligne.index
                ecran.basculer(ligne.index)
            }
        }
    }

    Component {
        id: composantLecture
        LectureScreen {}
    }

    MessageBref {
        id: message
        objectName: "message"
    }
}
