/*
 * Finds QML items by name or by predicate and sends them mouse and key events through QTest, in
 * window coordinates. The item search feeds visible(), which picks the target of clicks and long
 * presses made by name. Pop-ups are looked up apart, because a QML Popup is an object and not an
 * item. The waits keep the event loop running, and those that return a result give false at their
 * time limit. A window must be set before events are sent or the whole window is searched.
 */
#include "PiloteFenetre.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <optional>
#include <utility>

namespace {
// The `pressAndHold` signal of `objet`, or else of its first descendant that has one (the
// mouse area of a delegate, a button).
std::pair<QObject *, QMetaMethod> signalAppuiLong(QObject *objet)
{
    const QMetaObject *meta = objet->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod methode = meta->method(i);
        if (methode.methodType() == QMetaMethod::Signal && methode.name() == "pressAndHold")
            return {objet, methode};
    }
    for (QObject *enfant : objet->children()) {
        if (auto trouve = signalAppuiLong(enfant); trouve.first)
            return trouve;
    }
    return {nullptr, QMetaMethod()};
}

// The default null name makes findChildren() return every descendant, which is how fermerPopups()
// reaches pop-ups of any name. The class is tested by its name because QQuickPopup is not in Qt's
// public headers.
QList<QObject *> popups(QQuickWindow *fenetre, const QString &nom = {})
{
    QList<QObject *> trouves;
    for (QObject *objet : fenetre->findChildren<QObject *>(nom)) {
        if (objet->inherits("QQuickPopup"))
            trouves.append(objet);
    }
    return trouves;
}

// True for an empty list as well, so ferme() counts a pop-up that does not exist as closed.
bool aucunVisible(const QList<QObject *> &objets)
{
    return std::none_of(objets.cbegin(), objets.cend(),
                        [](QObject *objet) { return objet->property("visible").toBool(); });
}
} // namespace

QList<QQuickItem *> PiloteFenetre::items(const QString &nom, QQuickItem *depuis) const
{
    return items([&nom](QQuickItem *item) { return item->objectName() == nom; }, depuis);
}

QList<QQuickItem *> PiloteFenetre::items(const std::function<bool(QQuickItem *)> &choisi, QQuickItem *depuis) const
{
    // Through the visual tree and the object tree: a pop-up's content is drawn on the
    // window's overlay but stays an object child of the item that declares it.
    QList<QQuickItem *> trouves;
    QList<QObject *> aVoir{depuis ? depuis : m_fenetre->contentItem()};
    QSet<QObject *> vus;
    while (!aVoir.isEmpty()) {
        // Taken from the front while children join at the back, so items nearer the start come
        // first in the result; element() and visible() return the first match.
        QObject *objet = aVoir.takeFirst();
        // An item is often both an object child and a visual child, and would otherwise be listed
        // twice.
        if (vus.contains(objet))
            continue;
        vus.insert(objet);
        auto *item = qobject_cast<QQuickItem *>(objet);
        if (item && choisi(item))
            trouves.append(item);
        aVoir += objet->children();
        if (item) {
            for (QQuickItem *fils : item->childItems())
                aVoir += fils;
        }
    }
    return trouves;
}

QQuickItem *PiloteFenetre::element(const QString &nom, QQuickItem *depuis) const
{
    return items(nom, depuis).value(0);
}

QQuickItem *PiloteFenetre::visible(const QString &nom) const
{
    for (QQuickItem *item : items(nom)) {
        // isVisible() already takes hidden ancestors into account, whereas opacity() is the item's
        // own value alone.
        if (item->isVisible() && item->opacity() > 0)
            return item;
    }
    return nullptr;
}

void PiloteFenetre::attendreImage() const
{
    // The spy exists before the update is requested, so the frame cannot be missed. When none
    // comes within a second, the call simply returns.
    QSignalSpy images(m_fenetre, &QQuickWindow::frameSwapped);
    m_fenetre->update();
    images.wait(1000);
}

bool PiloteFenetre::ouvrirFenetrePrincipale(QQmlApplicationEngine &engine, QSize taille)
{
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Sefalu/app/Main.qml")));
    // A failed load adds no root object, and loading twice into one engine would leave two; both
    // are refused.
    if (engine.rootObjects().size() != 1)
        return false;
    m_fenetre = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!m_fenetre)
        return false;
    m_fenetre->resize(taille);
    return attendreFenetrePrete();
}

bool PiloteFenetre::attendreFenetrePrete() const
{
    // The window is built hidden; the start-up shows it once sized.
    m_fenetre->setVisible(true);
    if (!QTest::qWaitForWindowExposed(m_fenetre))
        return false;
    const QObject *ecran = m_fenetre->findChild<QObject *>(QStringLiteral("mainNavigationScreen"));
    return ecran && QTest::qWaitFor([ecran] { return ecran->property("ongletsPrets").toBool(); }, 5000);
}

QPoint PiloteFenetre::centre(QQuickItem *item) const
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

bool PiloteFenetre::cliquer(QQuickItem *item) const
{
    // The centre decides: an item 100 wide placed at x = 780 in a window 800 wide has its centre
    // at 830 and is refused, though its left edge shows.
    if (!item || !item->isVisible() || !QRect(QPoint(), m_fenetre->size()).contains(centre(item))) {
        qWarning() << "not on screen:" << item;
        return false;
    }
    QTest::mouseClick(m_fenetre, Qt::LeftButton, Qt::NoModifier, centre(item));
    return true;
}

bool PiloteFenetre::cliquer(const QString &nom) const
{
    attendreImage();
    QQuickItem *item = nullptr;
    // The condition stores what it finds in `item`, so the click goes to the very item that ended
    // the wait.
    if (!QTest::qWaitFor([&] { return (item = visible(nom)) != nullptr; }, 5000)) {
        qWarning() << "nothing visible named" << nom;
        return false;
    }
    return cliquer(item);
}

bool PiloteFenetre::appuyerLongtemps(const QString &nom) const
{
    attendreImage();
    QQuickItem *item = visible(nom);
    if (!item)
        return false;
    // Held until the item reports the long press, within a few of the style's intervals;
    // what reports none is held for the style's interval and a little more.
    const int intervalle = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    const auto [emetteur, signal] = signalAppuiLong(item);
    std::optional<QSignalSpy> appui;
    if (emetteur)
        appui.emplace(emetteur, signal);
    QTest::mousePress(m_fenetre, Qt::LeftButton, Qt::NoModifier, centre(item));
    // With an interval of 800 ms, the signal is awaited for at most 4000 ms; without a signal to
    // watch, the button is held for 960 ms and the press counts as done.
    const bool tenu = appui ? appui->wait(intervalle * 5) : (QTest::qWait(intervalle + intervalle / 5), true);
    // Released even when no long press was reported, or the button would stay down for the events
    // that follow.
    QTest::mouseRelease(m_fenetre, Qt::LeftButton, Qt::NoModifier, centre(item));
    if (!tenu)
        qWarning() << "no long press reported by" << item;
    return tenu;
}

void PiloteFenetre::taper(const QString &texte) const
{
    for (const QChar caractere : texte)
        QTest::keyClick(m_fenetre, caractere.toLatin1());
}

bool PiloteFenetre::ouvert(const QString &nom) const
{
    return QTest::qWaitFor(
        [&] {
            const QList<QObject *> trouves = popups(m_fenetre, nom);
            // `opened` turns true once the enter transition has ended, while `visible` is already
            // true during it.
            return std::any_of(trouves.cbegin(), trouves.cend(),
                               [](QObject *popup) { return popup->property("opened").toBool(); });
        },
        5000);
}

bool PiloteFenetre::ferme(const QString &nom) const
{
    return QTest::qWaitFor([&] { return aucunVisible(popups(m_fenetre, nom)); }, 5000);
}

bool PiloteFenetre::fermerPopups() const
{
    for (QObject *popup : popups(m_fenetre)) {
        if (popup->property("visible").toBool())
            QMetaObject::invokeMethod(popup, "close");
    }
    // close() may only start an exit transition, during which the pop-up stays visible, so the
    // pop-ups are looked up again until none shows.
    return QTest::qWaitFor([&] { return aucunVisible(popups(m_fenetre)); }, 5000);
}
