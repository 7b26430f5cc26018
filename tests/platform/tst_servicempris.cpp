// The desktop's media controls against a real session bus (a private dbus-daemon): a second
// connection plays the desktop's widget, reading properties, calling methods and listening to
// the signals; a recording player stands for the chapter player.
#include "BusDeSessionPrive.h"
#include "platform/mpris/ServiceMpris.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

using namespace std::chrono_literals;

// Lets EtatMedia travel inside a QVariant, which is how addColumn and QFETCH carry a row's states
// from the _data functions to the tests.
Q_DECLARE_METATYPE(EtatMedia)

namespace {
// The two interfaces under test, and the standard D-Bus interface that reads and writes the
// properties of both. Its calls take the target interface's name as their first argument.
const QString kRacine = QStringLiteral("org.mpris.MediaPlayer2");
const QString kLecteur = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProprietes = QStringLiteral("org.freedesktop.DBus.Properties");

// Each command adds one line of text to appels and leaves etat untouched: after "jouer" the state
// still says what the test put there. A test that needs another state has to assign it itself.
class CommandesEnregistrees : public CommandesMedia
{
public:
    // Returns a copy of etat as it is at the time of the call, so a test can change what the
    // published service sees simply by assigning the field.
    EtatMedia etatMedia() const override { return etat; }
    void jouerMedia() override { appels << QStringLiteral("jouer"); }
    void mettreEnPauseMedia() override { appels << QStringLiteral("pause"); }
    void basculerMedia() override { appels << QStringLiteral("basculer"); }
    void arreterMedia() override { appels << QStringLiteral("arreter"); }
    // The position is written in milliseconds while the bus speaks microseconds, so a wrong
    // conversion in the service shows up in the text: 70 s must read "chercher 70000".
    void chercherMedia(std::chrono::milliseconds position) override
    {
        appels << QStringLiteral("chercher %1").arg(position.count());
    }
    // QString::arg writes a double in its short form: 1.5 gives "1.5" but 2.0 gives "2", which is
    // why the expected texts have no ".0".
    void changerVitesseMedia(double vitesse) override { appels << QStringLiteral("vitesse %1").arg(vitesse); }
    void changerVolumeMedia(double volume) override { appels << QStringLiteral("volume %1").arg(volume); }
    void suivantMedia() override { appels << QStringLiteral("suivant"); }
    void precedentMedia() override { appels << QStringLiteral("precedent"); }
    void afficherFenetre() override { appels << QStringLiteral("afficher"); }

    // Left at its default it describes a player with no chapter, reported on the bus as "Stopped".
    EtatMedia etat;
    // Calls in their order of arrival. Tests compare the whole list, so an unexpected extra
    // command fails them as much as a missing one.
    QStringList appels;
};

// A length of 0 ms stands for "not known yet". The volume and the two neighbour flags are not set
// here and keep their defaults; the tests rely on these being full volume and no neighbour on
// either side.
EtatMedia chapitre(EtatMedia::Lecture lecture, std::chrono::milliseconds position,
                   std::chrono::milliseconds duree = 120s, QString titre = QStringLiteral("Jean 3"))
{
    return {.lecture = lecture,
            .titre = std::move(titre),
            .album = QStringLiteral("Louis Segond 1910"),
            .image = QStringLiteral("file:///usr/share/icons/hicolor/scalable/apps/org.sefalu.Sefalu.svg"),
            .position = position,
            .duree = duree,
            .vitesse = 1.0};
}
QStringList textes(std::initializer_list<const char *> liste)
{
    QStringList resultat;
    for (const char *texte : liste)
        resultat << QString::fromUtf8(texte);
    return resultat;
}

EtatMedia enLecture(std::chrono::milliseconds position)
{
    return chapitre(EtatMedia::Lecture::EnLecture, position);
}
EtatMedia enPause(std::chrono::milliseconds position)
{
    return chapitre(EtatMedia::Lecture::EnPause, position);
}

// Maps arrive inside variants as raw D-Bus arguments.
QVariant deballer(const QVariant &valeur)
{
    // QtDBus converts simple values by itself but leaves a nested map as a QDBusArgument, on which
    // toMap() would give an empty map. Other values, including arguments that are not maps, go
    // back unchanged.
    if (valeur.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const auto argument = valeur.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::MapType)
            return qdbus_cast<QVariantMap>(argument);
    }
    return valeur;
}

// Records the player's signals in their order of arrival, as text.
class Ecouteur : public QObject
{
    Q_OBJECT

public:
    QStringList evenements;

public Q_SLOTS:
    // The parameters mirror those of the standard PropertiesChanged signal. QVariantMap iterates
    // in key order, so the text lists the properties alphabetically whatever order the service
    // used, and a row can expect one exact string.
    void proprietesChangees(const QString &interface, const QVariantMap &changees, const QStringList &invalidees)
    {
        QStringList valeurs;
        for (auto it = changees.cbegin(); it != changees.cend(); ++it) {
            const QVariant valeur = deballer(it.value());
            if (it.key() == QLatin1String("Metadata")) {
                const QVariantMap metadonnees = valeur.toMap();
                const QString titre = metadonnees.value(QStringLiteral("xesam:title")).toString();
                const QString duree = metadonnees.value(QStringLiteral("mpris:length")).toString();
                // Only the title and the length in microseconds are kept: "Metadata=Jean 3
                // 120000000". Without a length the second part is dropped, and without a title the
                // text is "Metadata=NoTrack".
                valeurs << QStringLiteral("Metadata=") + (titre.isEmpty() ? QStringLiteral("NoTrack") : titre) +
                        (duree.isEmpty() ? QString() : QLatin1Char(' ') + duree);
            } else {
                valeurs << it.key() + QLatin1Char('=') + valeur.toString();
            }
        }
        // The interface is written only when it is not the player's, and " !" marks properties
        // that were invalidated instead of sent with a value. The expected texts have neither, so
        // both cases make a comparison fail.
        evenements << (interface == kLecteur ? QString() : interface + QLatin1Char(' ')) + QStringLiteral("Changed ") +
                valeurs.join(QLatin1Char('|')) + (invalidees.isEmpty() ? QString() : QStringLiteral(" !"));
    }
    // The position is a 64-bit count of microseconds: a jump to 90 s is recorded as "Seeked
    // 90000000".
    void positionSautee(qlonglong position) { evenements << QStringLiteral("Seeked %1").arg(position); }
};
} // namespace

// Each bus test publishes its own service in a Banc, then acts on it from the Banc's client
// connection or by changing the recorded player's state and calling etatChange(). Service and
// client share one thread, so calls between them need a running event loop.
class TstServiceMpris : public QObject
{
    Q_OBJECT

private:
    // A published service on a connection of its own, and the client's connection.
    struct Banc
    {
        // Members are destroyed in reverse order, so the service goes first, while the player and
        // the connection it was given still exist. Keep it declared last.
        CommandesEnregistrees commandes;
        QDBusConnection busService;
        QDBusConnection client;
        // Built after the Banc itself, because it is handed the player that lives inside the Banc.
        std::unique_ptr<ServiceMpris> service;
    };
    std::unique_ptr<Banc> publie(const EtatMedia &etat);
    // QtDBus keeps its connections by name. The counter only grows, so service and client get
    // separate connections, each with its own unique name on the bus.
    QString nomConnexion() { return QStringLiteral("tst-mpris-%1").arg(++m_connexions); }
    static QDBusMessage appeler(QDBusConnection client, const QDBusMessage &appel);
    static QDBusMessage appelMpris(const QString &interface, const QString &methode,
                                   const QVariantList &arguments = {});
    static QVariantMap lireToutes(const QDBusConnection &client, const QString &interface);
    static QVariant lire(const QDBusConnection &client, const QString &interface, const QString &propriete);

    // One bus serves all the tests, so a Banc has to release its name when it is destroyed: the
    // calls are addressed to that name, and a leftover service would hold it in place of the next
    // one.
    BusDeSessionPrive m_bus;
    int m_connexions = 0;

private Q_SLOTS:
    void initTestCase();
    void nomPrisEtProprietesLisibles();
    void repliSurLeNomDeLInstance();
    void methodesAtteignentLeLecteur_data();
    void methodesAtteignentLeLecteur();
    void changementsAnnonces_data();
    void changementsAnnonces();
    void sansBusRienNEstPublie();
};

void TstServiceMpris::initTestCase()
{
    // QTest runs none of the test functions when initTestCase fails, so a bus that does not start
    // is reported once, with its own error text.
    QVERIFY2(m_bus.demarrer(), qPrintable(m_bus.erreur()));
}

// The state is set before the service is built and published, so that the service starts from it.
// changementsAnnonces depends on this, as it expects only the differences from that first state to
// be announced.
std::unique_ptr<TstServiceMpris::Banc> TstServiceMpris::publie(const EtatMedia &etat)
{
    // QDBusConnection has no default constructor, so both connections must be given at creation.
    // The plain new allows designated initializers, which std::make_unique cannot forward.
    auto banc = std::unique_ptr<Banc>(
        new Banc{.busService = m_bus.connecter(nomConnexion()), .client = m_bus.connecter(nomConnexion())});
    banc->commandes.etat = etat;
    banc->service = std::make_unique<ServiceMpris>(banc->busService, banc->commandes,
                                                   QStringLiteral("org.sefalu.Sefalu"), QStringLiteral("Sefalu"));
    // QVERIFY returns without a value and cannot be used in a function that returns one; qFatal
    // ends the run instead of handing back a Banc without a service.
    if (!banc->service->publier())
        qFatal("the media controls could not be published on the private bus");
    return banc;
}

// Waits for the answer without blocking the thread that serves the call.
QDBusMessage TstServiceMpris::appeler(QDBusConnection client, const QDBusMessage &appel)
{
    // The call gives up after 5 s and the wait below after 6 s, so the call's own timeout comes
    // first and the caller gets an error reply rather than an unfinished one.
    QDBusPendingCallWatcher attente(client.asyncCall(appel, 5000));
    QSignalSpy fini(&attente, &QDBusPendingCallWatcher::finished);
    // If the call has already finished there is nothing to wait for. Otherwise wait() runs the
    // event loop, and it is in this loop that the service receives the call and answers.
    if (!attente.isFinished())
        fini.wait(6000);
    return attente.reply();
}

// The call goes to the main service name, not to the fallback name with the process id, so it
// reaches whichever service holds the main one. The C++ type of each argument sets its D-Bus type:
// qlonglong is sent as x, QDBusVariant as v.
QDBusMessage TstServiceMpris::appelMpris(const QString &interface, const QString &methode,
                                         const QVariantList &arguments)
{
    QDBusMessage appel =
        QDBusMessage::createMethodCall(ServiceMpris::nomService, ServiceMpris::chemin, interface, methode);
    appel.setArguments(arguments);
    return appel;
}

// GetAll answers with one map, which is decoded first; its values may hold maps too, as Metadata
// does, so each is unwrapped in turn. An error reply gives an empty map, and the comparisons on
// its values then fail.
QVariantMap TstServiceMpris::lireToutes(const QDBusConnection &client, const QString &interface)
{
    const QDBusMessage reponse = appeler(client, appelMpris(kProprietes, QStringLiteral("GetAll"), {interface}));
    if (reponse.type() != QDBusMessage::ReplyMessage)
        return {};
    QVariantMap valeurs = qdbus_cast<QVariantMap>(reponse.arguments().at(0).value<QDBusArgument>());
    for (QVariant &valeur : valeurs)
        valeur = deballer(valeur);
    return valeurs;
}

// Get answers with a single value wrapped in a variant, unlike GetAll's map, hence the
// QDBusVariant step. An error reply gives an invalid QVariant, which callers can test with
// isValid().
QVariant TstServiceMpris::lire(const QDBusConnection &client, const QString &interface, const QString &propriete)
{
    const QDBusMessage reponse =
        appeler(client, appelMpris(kProprietes, QStringLiteral("Get"), {interface, propriete}));
    if (reponse.type() != QDBusMessage::ReplyMessage)
        return {};
    return deballer(reponse.arguments().at(0).value<QDBusVariant>().variant());
}

void TstServiceMpris::nomPrisEtProprietesLisibles()
{
    auto banc = publie(enLecture(60s));
    QCOMPARE(banc->service->nomSurLeBus(), ServiceMpris::nomService);
    // The owner of the name must be the unique name of the service's own connection. Asking in a
    // blocking way is fine here, because the daemon answers and not this thread.
    QCOMPARE(banc->client.interface()->serviceOwner(ServiceMpris::nomService).value(), banc->busService.baseService());

    const QVariantMap racine = lireToutes(banc->client, kRacine);
    QCOMPARE(racine.value(QStringLiteral("Identity")), QVariant(QStringLiteral("Sefalu")));
    QCOMPARE(racine.value(QStringLiteral("DesktopEntry")), QVariant(QStringLiteral("org.sefalu.Sefalu")));
    QCOMPARE(racine.value(QStringLiteral("CanQuit")), QVariant(false));
    QCOMPARE(racine.value(QStringLiteral("CanRaise")), QVariant(true));
    QCOMPARE(racine.value(QStringLiteral("HasTrackList")), QVariant(false));
    // A missing key would also convert to an empty list, so its presence is checked separately
    // from its content.
    QVERIFY(racine.contains(QStringLiteral("SupportedUriSchemes")));
    QVERIFY(racine.value(QStringLiteral("SupportedUriSchemes")).toStringList().isEmpty());
    QVERIFY(racine.contains(QStringLiteral("SupportedMimeTypes")));
    QVERIFY(racine.value(QStringLiteral("SupportedMimeTypes")).toStringList().isEmpty());

    // Values with the types that clients expect: x for times, d for rates, o for the track id.
    const QVariantMap lecteur = lireToutes(banc->client, kLecteur);
    QCOMPARE(lecteur.value(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
    QCOMPARE(lecteur.value(QStringLiteral("Position")), QVariant::fromValue<qlonglong>(60'000'000));
    QCOMPARE(lecteur.value(QStringLiteral("Rate")), QVariant(1.0));
    QCOMPARE(lecteur.value(QStringLiteral("MinimumRate")), QVariant(0.75));
    QCOMPARE(lecteur.value(QStringLiteral("MaximumRate")), QVariant(2.0));
    QCOMPARE(lecteur.value(QStringLiteral("Volume")), QVariant(1.0));
    // The property's name is the failure message, since the line alone would not tell which turn
    // of the loop failed.
    for (const char *propriete : {"CanPlay", "CanPause", "CanSeek", "CanControl"})
        QVERIFY2(lecteur.value(QLatin1String(propriete)) == QVariant(true), propriete);
    for (const char *propriete : {"CanGoNext", "CanGoPrevious"})
        QVERIFY2(lecteur.value(QLatin1String(propriete)) == QVariant(false), propriete);
    const QVariantMap metadonnees = lecteur.value(QStringLiteral("Metadata")).toMap();
    QCOMPARE(metadonnees.value(QStringLiteral("xesam:title")), QVariant(QStringLiteral("Jean 3")));
    QCOMPARE(metadonnees.value(QStringLiteral("xesam:album")), QVariant(QStringLiteral("Louis Segond 1910")));
    QCOMPARE(metadonnees.value(QStringLiteral("xesam:artist")).toStringList(), QStringList{QStringLiteral("Sefalu")});
    QCOMPARE(metadonnees.value(QStringLiteral("mpris:artUrl")),
             QVariant(QStringLiteral("file:///usr/share/icons/hicolor/scalable/apps/org.sefalu.Sefalu.svg")));
    QCOMPARE(metadonnees.value(QStringLiteral("mpris:length")), QVariant::fromValue<qlonglong>(120'000'000));
    // Only the type and the start of the path are checked, not what follows.
    // methodesAtteignentLeLecteur reads the complete id back from Metadata when it needs it.
    const QVariant piste = metadonnees.value(QStringLiteral("mpris:trackid"));
    QCOMPARE(piste.metaType(), QMetaType::fromType<QDBusObjectPath>());
    QVERIFY2(piste.value<QDBusObjectPath>().path().startsWith(QLatin1String("/org/sefalu/Sefalu/piste/")),
             qPrintable(piste.value<QDBusObjectPath>().path()));

    // Read on demand: the position as it is now, and no track once the player is stopped.
    banc->commandes.etat = enLecture(61'500ms);
    QCOMPARE(lire(banc->client, kLecteur, QStringLiteral("Position")), QVariant::fromValue<qlonglong>(61'500'000));
    banc->commandes.etat = {};
    QCOMPARE(lire(banc->client, kLecteur, QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
    QCOMPARE(lire(banc->client, kLecteur, QStringLiteral("CanPlay")), QVariant(false));
    const QVariantMap sansPiste = lire(banc->client, kLecteur, QStringLiteral("Metadata")).toMap();
    // Comparing the full list of keys shows that title, album, artist, image and length are gone,
    // and that just the track id remains.
    QCOMPARE(sansPiste.keys(), QStringList{QStringLiteral("mpris:trackid")});
    QCOMPARE(sansPiste.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
             QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
}

// Two services live at once on the same bus: the first holds the main name, so the second has to
// take the one ending in ".instance" and the process id.
void TstServiceMpris::repliSurLeNomDeLInstance()
{
    auto premier = publie({});
    auto second = publie({});
    QCOMPARE(second->service->nomSurLeBus(),
             ServiceMpris::nomService + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid()));
    QCOMPARE(second->client.interface()->serviceOwner(second->service->nomSurLeBus()).value(),
             second->busService.baseService());

    // Both names taken: nothing is left behind on the connection.
    CommandesEnregistrees commandes;
    QDBusConnection bus = m_bus.connecter(nomConnexion());
    // The fallback name is built from the process id, which is the same for all services of this
    // test. The second service already holds it, so this third one has no name left.
    ServiceMpris troisieme(bus, commandes, QStringLiteral("org.sefalu.Sefalu"), QStringLiteral("Sefalu"));
    // Must come before publier(). It also makes the test fail if no information message containing
    // "refused" is written.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("refused")));
    QVERIFY(!troisieme.publier());
    QVERIFY(troisieme.nomSurLeBus().isEmpty());
    QVERIFY(!bus.objectRegisteredAt(ServiceMpris::chemin));

    // The first name comes free when its holder goes.
    const QString proprietaire = premier->busService.baseService();
    premier.reset();
    QVERIFY(second->client.interface()->serviceOwner(ServiceMpris::nomService).value() != proprietaire);
}

// Each row gives a call, the player's state at that time and the exact commands expected. An empty
// list means that the call is answered normally but must not reach the player.
void TstServiceMpris::methodesAtteignentLeLecteur_data()
{
    QTest::addColumn<QString>("methode");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<EtatMedia>("etat");
    QTest::addColumn<QStringList>("appels");

    // Any duration converts to microseconds on the way in, so us(10s) is sent as 10000000.
    const auto us = [](std::chrono::microseconds duree) { return QVariant::fromValue<qlonglong>(duree.count()); };
    // The value given to Properties.Set must itself be a variant on the bus, hence the
    // QDBusVariant wrapper.
    const auto vitesse = [](double valeur) { return QVariant::fromValue(QDBusVariant(valeur)); };
    // SetPosition's track id: a null value stands for the current track, as read from Metadata.
    const QVariant pisteCourante;
    // A well-formed id with the same prefix as the service's own, so that only its last part tells
    // it from the current track.
    const QVariant autrePiste = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/sefalu/Sefalu/piste/0")));
    const EtatMedia aucun;
    const QStringList rien;
    const auto appel = [](const char *texte) { return textes({texte}); };

    // The toggle is passed on whether the chapter plays or is paused, leaving the choice to the
    // player. Play and Pause, further down, are dropped when the player is already in the state
    // asked for.
    QTest::newRow("PlayPause playing") << "PlayPause" << QVariantList{} << enLecture(60s) << appel("basculer");
    QTest::newRow("PlayPause paused") << "PlayPause" << QVariantList{} << enPause(60s) << appel("basculer");
    QTest::newRow("PlayPause, no chapter") << "PlayPause" << QVariantList{} << aucun << rien;
    QTest::newRow("Play paused") << "Play" << QVariantList{} << enPause(60s) << appel("jouer");
    QTest::newRow("Play playing") << "Play" << QVariantList{} << enLecture(60s) << rien;
    QTest::newRow("Play, no chapter") << "Play" << QVariantList{} << aucun << rien;
    QTest::newRow("Pause playing") << "Pause" << QVariantList{} << enLecture(60s) << appel("pause");
    QTest::newRow("Pause paused") << "Pause" << QVariantList{} << enPause(60s) << rien;
    QTest::newRow("Stop playing") << "Stop" << QVariantList{} << enLecture(60s) << appel("arreter");
    QTest::newRow("Stop stopped") << "Stop" << QVariantList{} << aucun << rien;
    // Offsets are added to the current position: 60 s + 10 s gives 70000 ms. A result below zero
    // is brought back to 0, as with 60 s - 90 s.
    QTest::newRow("Seek forward") << "Seek" << QVariantList{us(10s)} << enLecture(60s) << appel("chercher 70000");
    QTest::newRow("Seek backward") << "Seek" << QVariantList{us(-10s)} << enPause(60s) << appel("chercher 50000");
    QTest::newRow("Seek before the start") << "Seek" << QVariantList{us(-90s)} << enLecture(60s) << appel("chercher 0");
    // The end itself is still a valid target: 60 s + 60 s equals the length of 120 s. One second
    // more, in the next row, gives no command.
    QTest::newRow("Seek to the end") << "Seek" << QVariantList{us(60s)} << enLecture(60s) << appel("chercher 120000");
    QTest::newRow("Seek past the end") << "Seek" << QVariantList{us(61s)} << enLecture(60s) << rien;
    // With a length of 0 there is no upper limit to apply: 60 s + 500 s is passed on as 560000 ms.
    QTest::newRow("Seek, length unknown")
        << "Seek" << QVariantList{us(500s)} << chapitre(EtatMedia::Lecture::EnLecture, 60s, 0ms)
        << appel("chercher 560000");
    QTest::newRow("Seek, no chapter") << "Seek" << QVariantList{us(10s)} << aucun << rien;
    // Adding the current 60000000 µs to the largest 64-bit value would overflow. The call must end
    // like any other jump past the end and not wrap round to a negative position.
    QTest::newRow("Seek, huge offset") << "Seek"
                                       << QVariantList{QVariant::fromValue(std::numeric_limits<qlonglong>::max())}
                                       << enLecture(60s) << rien;
    QTest::newRow("SetPosition") << "SetPosition" << QVariantList{pisteCourante, us(30s)} << enPause(60s)
                                 << appel("chercher 30000");
    QTest::newRow("SetPosition, other track")
        << "SetPosition" << QVariantList{autrePiste, us(30s)} << enPause(60s) << rien;
    // Unlike Seek, which stops at 0, SetPosition ignores a target outside the track: neither -1 s
    // nor 121 s in a track of 120 s gives a command.
    QTest::newRow("SetPosition, negative")
        << "SetPosition" << QVariantList{pisteCourante, us(-1s)} << enPause(60s) << rien;
    QTest::newRow("SetPosition past the end")
        << "SetPosition" << QVariantList{pisteCourante, us(121s)} << enPause(60s) << rien;
    QTest::newRow("Rate 1.5") << "Rate" << QVariantList{vitesse(1.5)} << enLecture(60s) << appel("vitesse 1.5");
    // Rates are brought within the published MinimumRate and MaximumRate: 3.0 becomes 2 and 0.5
    // becomes 0.75.
    QTest::newRow("Rate above the maximum")
        << "Rate" << QVariantList{vitesse(3.0)} << enLecture(60s) << appel("vitesse 2");
    QTest::newRow("Rate below the minimum")
        << "Rate" << QVariantList{vitesse(0.5)} << enLecture(60s) << appel("vitesse 0.75");
    // Zero is a case of its own: it pauses, and is not raised to the minimum of 0.75.
    QTest::newRow("Rate 0 pauses") << "Rate" << QVariantList{vitesse(0.0)} << enLecture(60s) << appel("pause");
    QTest::newRow("Raise") << "Raise" << QVariantList{} << aucun << appel("afficher");
    // Answered without an error but with no effect, in line with CanQuit being false.
    QTest::newRow("Quit") << "Quit" << QVariantList{} << enLecture(60s) << rien;
    // A chapter with neighbours on both sides. With the plain enLecture() state both flags are
    // false, and Next and Previous do nothing.
    EtatMedia entreDeux = enLecture(60s);
    entreDeux.aSuivant = true;
    entreDeux.aPrecedent = true;
    const auto volume = [](double valeur) { return QVariant::fromValue(QDBusVariant(valeur)); };
    QTest::newRow("Next, at the end of the Bible") << "Next" << QVariantList{} << enLecture(60s) << rien;
    QTest::newRow("Previous, at its start") << "Previous" << QVariantList{} << enLecture(60s) << rien;
    QTest::newRow("Next") << "Next" << QVariantList{} << entreDeux << appel("suivant");
    QTest::newRow("Previous") << "Previous" << QVariantList{} << entreDeux << appel("precedent");
    QTest::newRow("Volume 0.5") << "Volume" << QVariantList{volume(0.5)} << enLecture(60s) << appel("volume 0.5");
    // Volumes are kept between 0 and 1, so 1.5 arrives as 1 and -0.2 as 0.
    QTest::newRow("Volume above 1") << "Volume" << QVariantList{volume(1.5)} << enLecture(60s) << appel("volume 1");
    QTest::newRow("Volume below 0") << "Volume" << QVariantList{volume(-0.2)} << enLecture(60s) << appel("volume 0");
    QTest::newRow("OpenUri") << "OpenUri" << QVariantList{QStringLiteral("file:///tmp/1.opus")} << enLecture(60s)
                             << rien;
}

// Publishes a service in the row's state, sends the call from the client and compares what the
// player recorded. Comparing right after the answer relies on the service calling the player
// before it replies.
void TstServiceMpris::methodesAtteignentLeLecteur()
{
    QFETCH(QString, methode);
    QFETCH(QVariantList, arguments);
    QFETCH(EtatMedia, etat);
    QFETCH(QStringList, appels);

    auto banc = publie(etat);
    // The track id is known only once the service is published, so the null placeholder of the row
    // is replaced here with the id that a client would read.
    if (methode == QLatin1String("SetPosition") && arguments.at(0).isNull())
        arguments[0] =
            lire(banc->client, kLecteur, QStringLiteral("Metadata")).toMap().value(QStringLiteral("mpris:trackid"));
    QDBusMessage appel;
    // Rate and Volume are properties, not methods: they are written through Properties.Set with
    // the interface, the name and the value. Raise and Quit belong to the root interface, the
    // other methods to the player's.
    if (methode == QLatin1String("Rate") || methode == QLatin1String("Volume"))
        appel = appelMpris(kProprietes, QStringLiteral("Set"), {kLecteur, methode, arguments.at(0)});
    else
        appel = appelMpris(methode == QLatin1String("Raise") || methode == QLatin1String("Quit") ? kRacine : kLecteur,
                           methode, arguments);
    const QDBusMessage reponse = appeler(banc->client, appel);
    // Rows that expect no command also need a normal reply; without this check, a call refused
    // with an error would pass them.
    QVERIFY2(reponse.type() == QDBusMessage::ReplyMessage, qPrintable(reponse.errorMessage()));
    QCOMPARE(banc->commandes.appels, appels);
}

// Each row gives the state at publication, the state that follows and the signals expected between
// them, written as Ecouteur writes them. An empty list means that the change must stay silent.
void TstServiceMpris::changementsAnnonces_data()
{
    QTest::addColumn<EtatMedia>("avant");
    QTest::addColumn<EtatMedia>("apres");
    QTest::addColumn<QStringList>("evenements");

    EtatMedia plusVite = enLecture(60s);
    plusVite.vitesse = 1.5;
    // The same chapter, stopped at its start: title and length are still there, unlike in a
    // default EtatMedia.
    const EtatMedia auBout = chapitre(EtatMedia::Lecture::Arretee, 0ms);

    QTest::newRow("a chapter starts")
        << EtatMedia{} << enLecture(0ms)
        << textes({"Changed CanPause=true|CanPlay=true|CanSeek=true|Metadata=Jean 3 120000000|PlaybackStatus=Playing"});
    QTest::newRow("nothing changed") << enLecture(60s) << enLecture(60s) << QStringList{};
    // Ordinary progress is not announced: 250 ms further on is no jump, whereas the 30 s forward
    // and 10 s backward of the rows below each give a Seeked signal.
    QTest::newRow("playing goes on") << enLecture(60s) << enLecture(60'250ms) << QStringList{};
    QTest::newRow("pause") << enLecture(60s) << enPause(60s) << textes({"Changed PlaybackStatus=Paused"});
    QTest::newRow("resume") << enPause(60s) << enLecture(60s) << textes({"Changed PlaybackStatus=Playing"});
    // Only Metadata changes when the length becomes known. CanSeek is not announced, so it was
    // already true without a length, which fits the "Seek, length unknown" row above.
    QTest::newRow("length known") << chapitre(EtatMedia::Lecture::EnLecture, 0ms, 0ms) << enLecture(0ms)
                                  << textes({"Changed Metadata=Jean 3 120000000"});
    QTest::newRow("rate") << enLecture(60s) << plusVite << textes({"Changed Rate=1.5"});
    EtatMedia plusBas = enLecture(60s);
    plusBas.volume = 0.5;
    QTest::newRow("volume") << enLecture(60s) << plusBas << textes({"Changed Volume=0.5"});
    EtatMedia avecVoisins = enLecture(60s);
    avecVoisins.aSuivant = true;
    avecVoisins.aPrecedent = true;
    QTest::newRow("neighbours known") << enLecture(60s) << avecVoisins
                                      << textes({"Changed CanGoNext=true|CanGoPrevious=true"});
    QTest::newRow("jump forward, playing") << enLecture(60s) << enLecture(90s) << textes({"Seeked 90000000"});
    QTest::newRow("jump backward, playing") << enLecture(60s) << enLecture(50s) << textes({"Seeked 50000000"});
    QTest::newRow("jump, paused") << enPause(60s) << enPause(10s) << textes({"Seeked 10000000"});
    // The two signals have a fixed order: the properties first, then the new position.
    QTest::newRow("paused and moved") << enLecture(60s) << enPause(5s)
                                      << textes({"Changed PlaybackStatus=Paused", "Seeked 5000000"});
    // The position falls from 110 s to 0, but the new title makes it another track, so the new
    // Metadata stands alone without a Seeked signal.
    QTest::newRow("next chapter: new track, no seek")
        << enLecture(110s) << chapitre(EtatMedia::Lecture::EnLecture, 0ms, 95s, QStringLiteral("Jean 4"))
        << textes({"Changed Metadata=Jean 4 95000000"});
    // The chapter stays loaded, so only the status changes: no new Metadata, no change to CanPlay,
    // and no Seeked signal for the return to 0.
    QTest::newRow("played to the end") << enLecture(119'900ms) << auBout << textes({"Changed PlaybackStatus=Stopped"});
    QTest::newRow("stopped")
        << enLecture(60s) << EtatMedia{}
        << textes({"Changed CanPause=false|CanPlay=false|CanSeek=false|Metadata=NoTrack|PlaybackStatus=Stopped"});
}

// Publishes the first state, subscribes the client, then switches to the second state and checks
// exactly which signals were sent and in which order.
void TstServiceMpris::changementsAnnonces()
{
    QFETCH(EtatMedia, avant);
    QFETCH(EtatMedia, apres);
    QFETCH(QStringList, evenements);

    auto banc = publie(avant);
    Ecouteur ecouteur;
    // The slots are named by strings that are matched at run time, so the result of each
    // connection is checked; the signatures must stay in step with those of Ecouteur.
    QVERIFY(banc->client.connect(ServiceMpris::nomService, ServiceMpris::chemin, kProprietes,
                                 QStringLiteral("PropertiesChanged"), &ecouteur,
                                 SLOT(proprietesChangees(QString, QVariantMap, QStringList))));
    QVERIFY(banc->client.connect(ServiceMpris::nomService, ServiceMpris::chemin, kLecteur, QStringLiteral("Seeked"),
                                 &ecouteur, SLOT(positionSautee(qlonglong))));
    // One round trip, so that the bus knows what the client listens to before anything is sent.
    QVERIFY(lire(banc->client, kLecteur, QStringLiteral("PlaybackStatus")).isValid());

    banc->commandes.etat = apres;
    // Tells the service to read the player's state again and announce what differs from the last
    // one.
    banc->service->etatChange();
    // A last change that is always announced: whatever came before it has arrived.
    EtatMedia temoin = apres;
    // 0.8 differs from the rates used in the rows, 1.0 and 1.5, so it is sure to be a change. A
    // new row must not end at 0.8. The position stays the same, so no Seeked signal is added.
    temoin.vitesse = 0.8;
    banc->commandes.etat = temoin;
    banc->service->etatChange();
    const QString annonceTemoin = QStringLiteral("Changed Rate=0.8");
    // Messages from one sender arrive in order, so once the witness is here nothing earlier is
    // still on its way. This lets the rows that expect silence finish without a fixed delay.
    QTRY_VERIFY(ecouteur.evenements.contains(annonceTemoin));
    QCOMPARE(ecouteur.evenements, evenements + QStringList{annonceTemoin});
}

void TstServiceMpris::sansBusRienNEstPublie()
{
    // The tests run with a session bus address that leads nowhere.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Checks the premise of the test: with a reachable bus, publier() below could succeed on the
    // desktop's real session.
    QVERIFY(!bus.isConnected());
    CommandesEnregistrees commandes;
    commandes.etat = enLecture(60s);
    ServiceMpris service(bus, commandes, QStringLiteral("org.sefalu.Sefalu"), QStringLiteral("Sefalu"));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("No session bus")));
    QVERIFY(!service.publier());
    QVERIFY(service.nomSurLeBus().isEmpty());
    commandes.etat = enPause(10s);
    // A change of state after a failed publication must be harmless: nothing is announced and no
    // command reaches the player.
    service.etatChange();
    QVERIFY(commandes.appels.isEmpty());
}

// No window is needed, but D-Bus delivery needs an event loop, which the core application
// provides.
QTEST_GUILESS_MAIN(TstServiceMpris)
#include "tst_servicempris.moc"
