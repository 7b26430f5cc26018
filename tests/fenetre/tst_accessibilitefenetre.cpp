// The whole main window as the keyboard and a screen reader meet it: the control reached by
// Tab shows a ring that stands out from what lies under it, in both themes; the search tab
// puts the keyboard in its field however it is opened; and the accessibility tree of the
// main screens (what AT-SPI hands to a screen reader) names every control and row in the
// interface language, without markup, with its role, value and checked or selected state.
#include "BibleCanonique.h"
#include "FenetreDeTest.h"
#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "providers/BibleProvider.h"
#include "providers/LocaleProvider.h"
#include "providers/ThemeProvider.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

namespace {
// One object of the accessibility tree as a screen reader sees it.
struct Noeud
{
    QAccessibleInterface *interface = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString nom;
    QAccessible::State etat;
    QString objet;

    bool estNomme(const QString &n) const { return objet == n; }
};

// What a reader acts upon: each needs a name of its own.
bool interactif(const Noeud &noeud)
{
    switch (noeud.role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    case QAccessible::ScrollBar:
        return false;
    default:
        return noeud.etat.focusable;
    }
}

// Rich-text tags and entities, which a screen reader would spell out.
bool aDuBalisage(const QString &texte)
{
    static const QRegularExpression balise(QStringLiteral("<\\s*/?\\s*[a-zA-Z][^>]*>|&(amp|lt|gt|quot|nbsp|#\\d+);"));
    return balise.match(texte).hasMatch();
}

QString decrire(const Noeud &noeud)
{
    return QStringLiteral("%1 role %2 name '%3'")
        .arg(noeud.objet.isEmpty() ? QStringLiteral("(unnamed object)") : noeud.objet)
        .arg(int(noeud.role), 0, 16)
        .arg(noeud.nom);
}

// Luminance contrast of two colours, 1 to 21.
double contraste(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

class TestAccessibiliteFenetre : public QObject
{
    Q_OBJECT

private:
    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    SefaluApp *m_app = nullptr;
    QQuickWindow *m_fenetre = nullptr;

    BibleProvider &bible() { return m_fenetreDeTest.bible(); }
    QObject *onglets() const { return m_fenetreDeTest.onglets(); }
    QObject *navigateur() const { return m_fenetreDeTest.navigateur(); }
    bool anglais() const { return m_app->localeProvider().codeLangue() == QLatin1String("en"); }
    QString texte(const char *francais, const char *anglais) const
    {
        return QString::fromUtf8(this->anglais() ? anglais : francais);
    }

    void revenirAuDebut()
    {
        m_fenetreDeTest.revenirAuDebut();
        m_app->themeProvider().definir(false);
        // The keyboard back where a tab change leaves it.
        m_pilote.element(QStringLiteral("onglets"))->forceActiveFocus();
        m_pilote.attendreImage();
    }

    void allerAOnglet(int index)
    {
        QVERIFY(m_pilote.cliquer(QStringLiteral("onglet%1").arg(index)));
        QTRY_COMPARE(onglets()->property("ongletSelectionne").toInt(), index);
        m_pilote.attendreImage();
    }

    // The part of the tree that is on screen, in reading order.
    QList<Noeud> arbre() const
    {
        QList<Noeud> noeuds;
        QList<QAccessibleInterface *> aVoir{QAccessible::queryAccessibleInterface(m_fenetre)};
        while (!aVoir.isEmpty()) {
            QAccessibleInterface *interface = aVoir.takeFirst();
            if (!interface || !interface->isValid())
                continue;
            Noeud noeud;
            noeud.interface = interface;
            noeud.role = interface->role();
            noeud.nom = interface->text(QAccessible::Name);
            noeud.etat = interface->state();
            if (noeud.etat.invisible)
                continue;
            if (QObject *objet = interface->object())
                noeud.objet = objet->objectName();
            noeuds.append(noeud);
            for (int i = interface->childCount() - 1; i >= 0; --i)
                aVoir.prepend(interface->child(i));
        }
        return noeuds;
    }

    // Every interactive object has a role and a name; no name or description carries markup.
    static QStringList fautes(const QList<Noeud> &noeuds)
    {
        QStringList trouvees;
        for (const Noeud &noeud : noeuds) {
            const QString description = noeud.interface->text(QAccessible::Description);
            if (aDuBalisage(noeud.nom) || aDuBalisage(description))
                trouvees << QStringLiteral("markup: ") + decrire(noeud);
            if (!interactif(noeud))
                continue;
            if (noeud.nom.trimmed().isEmpty())
                trouvees << QStringLiteral("no name: ") + decrire(noeud);
            if (noeud.role == QAccessible::NoRole || noeud.role == QAccessible::Client)
                trouvees << QStringLiteral("no role: ") + decrire(noeud);
        }
        return trouvees;
    }

    static const Noeud *trouver(const QList<Noeud> &noeuds, const QString &objet)
    {
        const auto it = std::find_if(noeuds.cbegin(), noeuds.cend(), [&](const Noeud &n) { return n.estNomme(objet); });
        return it == noeuds.cend() ? nullptr : &*it;
    }

    static const Noeud *trouverParNom(const QList<Noeud> &noeuds, const QString &nom)
    {
        const auto it = std::find_if(noeuds.cbegin(), noeuds.cend(), [&](const Noeud &n) { return n.nom == nom; });
        return it == noeuds.cend() ? nullptr : &*it;
    }

    void verifierArbre(const QList<Noeud> &noeuds)
    {
        // SEFALU_ARBRE_ACCESSIBLE=1 lists the tree, to compare with what AT-SPI shows.
        if (qEnvironmentVariableIsSet("SEFALU_ARBRE_ACCESSIBLE")) {
            for (const Noeud &noeud : noeuds)
                qDebug().noquote() << decrire(noeud) << noeud.etat.checkable << noeud.etat.checked
                                   << noeud.etat.selected;
        }
        const QStringList trouvees = fautes(noeuds);
        if (!trouvees.isEmpty())
            QFAIL(qPrintable(trouvees.join(QLatin1Char('\n'))));
    }

    void changerLangue()
    {
        QFETCH(QString, langue);
        m_app->localeProvider().definir(langue);
        m_pilote.attendreImage();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fenetreDeTest.ouvrir(QSize(480, 800), [](TestEnvironment &environnement) {
            BibleCanonique::installer(environnement, QStringLiteral("fr"));
            BibleCanonique::installer(environnement, QStringLiteral("en"));
        });
        m_app = &m_fenetreDeTest.app();
        m_fenetre = m_fenetreDeTest.fenetre();
        QTRY_VERIFY_WITH_TIMEOUT(bible().versetDuJour().has_value(), 10000);
        // A screen reader that connects once the app is running: the controls then publish
        // their own roles and states, over what the screens declared.
        QAccessible::setActive(true);
    }

    void init()
    {
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("TypeError|ReferenceError|Binding loop|Unable to assign")));
        revenirAuDebut();
    }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    void anneauVisibleAuClavier_data()
    {
        QTest::addColumn<bool>("sombre");
        QTest::newRow("clair") << false;
        QTest::newRow("sombre") << true;
    }

    // Four Tabs from the home screen reach a control on the verse of the day's brand colour:
    // its ring is there, around it, and stands out from the card beneath.
    void anneauVisibleAuClavier()
    {
        QFETCH(bool, sombre);
        m_app->themeProvider().definir(sombre);
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("copier")));
        m_pilote.attendreImage();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(m_fenetre, Qt::Key_Tab);
        QQuickItem *cible = m_fenetre->activeFocusItem();
        QVERIFY(cible);
        QVERIFY2(cible->property("visualFocus").toBool(), qPrintable(cible->objectName()));
        QQuickItem *anneau = m_pilote.element(QStringLiteral("anneauFocus"), m_fenetre->contentItem()->parentItem());
        QVERIFY(anneau);
        QTRY_VERIFY(anneau->isVisible());
        QVERIFY(anneau->opacity() > 0);
        const QRectF zoneCible = cible->mapRectToScene(QRectF(0, 0, cible->width(), cible->height()));
        QTRY_VERIFY(anneau->mapRectToScene(QRectF(0, 0, anneau->width(), anneau->height())).contains(zoneCible));

        // The ring's two strokes against what is drawn there without them.
        m_pilote.attendreImage();
        const QImage avec = m_fenetre->grabWindow();
        anneau->setOpacity(0);
        m_pilote.attendreImage();
        const QImage sans = m_fenetre->grabWindow();
        anneau->setOpacity(1);
        const QPointF gauche = anneau->mapToScene(QPointF(0, anneau->height() / 2));
        const qreal echelle = avec.width() / qreal(m_fenetre->width());
        double meilleur = 1;
        for (int dx = 0; dx < 4; ++dx) {
            const QPoint point((gauche.x() + dx + 0.5) * echelle, gauche.y() * echelle);
            meilleur = std::max(meilleur, contraste(avec.pixelColor(point), sans.pixelColor(point)));
        }
        QVERIFY2(meilleur >= 3,
                 qPrintable(QStringLiteral("ring contrast %1 on %2").arg(meilleur).arg(cible->objectName())));
    }

    void ongletRechercheDonneLeChamp_data()
    {
        QTest::addColumn<QString>("moyen");
        QTest::newRow("souris") << QStringLiteral("souris");
        QTest::newRow("Ctrl+4") << QStringLiteral("Ctrl+4");
        QTest::newRow("Ctrl+F") << QStringLiteral("Ctrl+F");
    }

    // However the search tab is opened, what the reader types next lands in its field.
    void ongletRechercheDonneLeChamp()
    {
        QFETCH(QString, moyen);
        // The tab is built the first time it is opened: its field is there from then on.
        const auto champRecherche = [this] {
            QQuickItem *onglet = m_pilote.element(QStringLiteral("recherche"));
            return onglet ? m_pilote.element(QStringLiteral("champ"), onglet) : nullptr;
        };
        if (QQuickItem *champ = champRecherche())
            champ->setProperty("text", QString());
        if (moyen == QLatin1String("souris"))
            QVERIFY(m_pilote.cliquer(QStringLiteral("onglet3")));
        else if (moyen == QLatin1String("Ctrl+4"))
            QTest::keyClick(m_fenetre, Qt::Key_4, Qt::ControlModifier);
        else
            QTest::keyClick(m_fenetre, Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(onglets()->property("ongletSelectionne").toInt(), 3);
        QQuickItem *champ = champRecherche();
        QVERIFY(champ);
        QTRY_VERIFY(champ->hasActiveFocus());
        m_pilote.taper(QStringLiteral("Jean"));
        QCOMPARE(champ->property("text").toString(), QStringLiteral("Jean"));
    }

    void arbreDesEcrans_data()
    {
        QTest::addColumn<QString>("langue");
        QTest::newRow("fr") << QStringLiteral("fr");
        QTest::newRow("en") << QStringLiteral("en");
    }

    void arbreDesEcrans()
    {
        changerLangue();

        // Home: the tabs with the current one selected.
        QList<Noeud> noeuds = arbre();
        verifierArbre(noeuds);
        if (QTest::currentTestFailed())
            return;
        const Noeud *accueil = trouver(noeuds, QStringLiteral("onglet0"));
        QVERIFY(accueil);
        QCOMPARE(accueil->role, QAccessible::PageTab);
        QVERIFY(accueil->etat.selected);

        // Reading, with a verse selected: a list whose items are the verses.
        allerAOnglet(1);
        const QList<Livre> &livres = bible().livres();
        const auto jean = std::find_if(livres.cbegin(), livres.cend(),
                                       [](const Livre &l) { return l.abreviation == QLatin1String("jo"); });
        QVERIFY(jean != livres.cend());
        AttenteSynchrone::attendre(bible().chargerChapitreAsync(*jean, 3));
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("verset_16")));
        bible().toggleSelectionVerset(16);
        m_pilote.attendreImage();
        noeuds = arbre();
        verifierArbre(noeuds);
        if (QTest::currentTestFailed())
            return;
        const Noeud *liste = trouver(noeuds, QStringLiteral("listeVersets"));
        QVERIFY(liste);
        QCOMPARE(liste->role, QAccessible::List);
        const Noeud *verset = trouver(noeuds, QStringLiteral("verset_16"));
        QVERIFY(verset);
        QCOMPARE(verset->role, QAccessible::ListItem);
        const auto v16 = std::find_if(bible().versets().cbegin(), bible().versets().cend(),
                                      [](const Verset &v) { return v.verset == 16; });
        QVERIFY(v16 != bible().versets().cend());
        const QString texte16 = v16->texte;
        QCOMPARE(verset->nom,
                 anglais() ? QStringLiteral("Verse 16: ") + texte16 : QStringLiteral("Verset 16 : ") + texte16);
        QVERIFY(verset->etat.selectable);
        QVERIFY(verset->etat.selected);
        const Noeud *autre = trouver(noeuds, QStringLiteral("verset_1"));
        QVERIFY(autre);
        QVERIFY(!autre->etat.selected);
        bible().viderSelection();

        // Plans.
        allerAOnglet(2);
        verifierArbre(arbre());
        if (QTest::currentTestFailed())
            return;

        // Search, with results.
        allerAOnglet(3);
        m_pilote.element(QStringLiteral("champ"), m_pilote.element(QStringLiteral("recherche")))
            ->setProperty("text", QString());
        m_pilote.taper(QStringLiteral("Jean"));
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("resultat_0")));
        m_pilote.attendreImage();
        noeuds = arbre();
        verifierArbre(noeuds);
        if (QTest::currentTestFailed())
            return;
        const Noeud *champ = trouver(noeuds, QStringLiteral("champ"));
        QVERIFY(champ);
        QCOMPARE(champ->role, QAccessible::EditableText);

        // Settings: the switch and the segments tell whether they are on.
        allerAOnglet(4);
        noeuds = arbre();
        verifierArbre(noeuds);
        if (QTest::currentTestFailed())
            return;
        const Noeud *modeSombre = trouver(noeuds, QStringLiteral("interrupteurModeSombre"));
        QVERIFY(modeSombre);
        QCOMPARE(modeSombre->nom, texte("Mode sombre", "Dark mode"));
        QVERIFY(modeSombre->etat.checkable);
        QVERIFY(!modeSombre->etat.checked);
        const Noeud *francais = trouver(noeuds, QStringLiteral("segment_fr"));
        const Noeud *english = trouver(noeuds, QStringLiteral("segment_en"));
        QVERIFY(francais && english);
        QVERIFY(francais->etat.checkable && english->etat.checkable);
        QCOMPARE(francais->etat.checked, !anglais());
        QCOMPARE(english->etat.checked, anglais());
        for (const auto &[objet, nom] :
             {std::pair{"autresBibles", texte("Autres bibles disponibles", "Other Bibles available")},
              std::pair{"mesFavoris", texte("Mes favoris", "My favorites")},
              std::pair{"audioHorsLigne", texte("Téléchargement audio hors-ligne", "Offline audio download")}}) {
            const Noeud *ligne = trouver(noeuds, QString::fromLatin1(objet));
            if (!ligne && QLatin1String(objet) == QLatin1String("autresBibles"))
                continue; // shown only when the catalogue offers more
            QVERIFY2(ligne, objet);
            QCOMPARE(ligne->nom, nom);
        }

        // The time picker: two spin boxes that tell their value.
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonRappel")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("selecteurHeure")));
        m_pilote.attendreImage();
        noeuds = arbre();
        verifierArbre(noeuds);
        if (QTest::currentTestFailed())
            return;
        for (const auto &[objet, nom, valeur] : {std::tuple{"roueHeuresAccessible", texte("Heures", "Hours"), 7},
                                                 std::tuple{"roueMinutesAccessible", texte("Minutes", "Minutes"), 0}}) {
            const Noeud *roue = trouver(noeuds, QString::fromLatin1(objet));
            QVERIFY2(roue, objet);
            QCOMPARE(roue->role, QAccessible::SpinBox);
            QCOMPARE(roue->nom, nom);
            QAccessibleValueInterface *valeurs = roue->interface->valueInterface();
            QVERIFY(valeurs);
            QCOMPARE(valeurs->currentValue().toInt(), valeur);
        }
        QTest::keyClick(m_fenetre, Qt::Key_Escape);
        QVERIFY(m_pilote.ferme(QStringLiteral("selecteurHeure")));
    }
};

QTEST_MAIN(TestAccessibiliteFenetre)
#include "tst_accessibilitefenetre.moc"
