// DNS-SD through Avahi's D-Bus interface, against a recording stand-in for
// org.freedesktop.Avahi on a private bus: the `_sefalu._tcp` record announced (name, port,
// TXT with the number of Bibles), withdrawn on stop and when its owner goes; browsing turns
// only local addresses into sources and keeps their names as given; without Avahi, nothing
// announced and nothing found, at once.
#include "BusDeSessionPrive.h"

#include "core/utils/AttenteSynchrone.h"
#include "platform/AnnonceAvahi.h"
#include "platform/DecouverteAvahi.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString avahi = QStringLiteral("org.freedesktop.Avahi");
const QString navigateur = QStringLiteral("/Client1/ServiceBrowser1");
} // namespace

// One entry group: what was added, committed, freed.
class GroupeEnregistreur : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Avahi.EntryGroup")

public:
    QString nom;
    QString type;
    ushort port = 0;
    QList<QByteArray> txt;
    bool valide = false;
    bool libere = false;

public Q_SLOTS:
    Q_SCRIPTABLE void AddService(int, int, uint, const QString &nom_, const QString &type_, const QString &,
                                 const QString &, ushort port_, const QList<QByteArray> &txt_)
    {
        nom = nom_;
        type = type_;
        port = port_;
        txt = txt_;
    }
    Q_SCRIPTABLE void Commit() { valide = true; }
    Q_SCRIPTABLE void Free() { libere = true; }
};

// The daemon's server object, making groups and browsers, resolving from a table.
class AvahiEnregistreur : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Avahi.Server")

public:
    struct Resolution
    {
        QString adresse;
        ushort port = 0;
        QList<QByteArray> txt;
    };

    explicit AvahiEnregistreur(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
        qDBusRegisterMetaType<QList<QByteArray>>();
        m_bus.registerObject(QStringLiteral("/"), this, QDBusConnection::ExportScriptableSlots);
        m_bus.registerService(avahi);
    }
    // The daemon quits: its name is free for the next case's.
    ~AvahiEnregistreur() override
    {
        m_bus.unregisterService(avahi);
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    QList<GroupeEnregistreur *> groupes;
    QMap<QString, Resolution> resolutions; // by service name

    // The daemon reports a service the browser sees, or sees go.
    void signaler(const QString &signal, const QString &nom)
    {
        QDBusMessage message =
            QDBusMessage::createSignal(navigateur, QStringLiteral("org.freedesktop.Avahi.ServiceBrowser"), signal);
        message << -1 << 0 << nom << QStringLiteral("_sefalu._tcp") << QStringLiteral("local") << 0u;
        m_bus.send(message);
    }

public Q_SLOTS:
    Q_SCRIPTABLE QDBusObjectPath EntryGroupNew()
    {
        auto *groupe = new GroupeEnregistreur;
        groupe->setParent(this);
        groupes.append(groupe);
        const QString chemin = QStringLiteral("/Client1/EntryGroup%1").arg(groupes.size());
        m_bus.registerObject(chemin, groupe, QDBusConnection::ExportScriptableSlots);
        return QDBusObjectPath(chemin);
    }
    Q_SCRIPTABLE QDBusObjectPath ServiceBrowserNew(int, int, const QString &type, const QString &, uint)
    {
        typeCherche = type;
        return QDBusObjectPath(navigateur);
    }
    Q_SCRIPTABLE void ResolveService(int interface, int protocole, const QString &nom, const QString &type,
                                     const QString &domaine, int, uint)
    {
        const auto trouvee = resolutions.constFind(nom);
        if (trouvee == resolutions.cend()) {
            sendErrorReply(QStringLiteral("org.freedesktop.Avahi.TimeoutError"), QStringLiteral("Timeout reached"));
            return;
        }
        setDelayedReply(true);
        QDBusMessage reponse = message().createReply();
        reponse << interface << protocole << nom << type << domaine << QStringLiteral("hote.local") << 0
                << trouvee->adresse << QVariant::fromValue(trouvee->port) << QVariant::fromValue(trouvee->txt) << 0u;
        m_bus.send(reponse);
    }

public:
    QString typeCherche;

private:
    QDBusConnection m_bus;
};

class TstAvahi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!m_bus.demarrer())
            QSKIP(qPrintable(m_bus.erreur()));
    }

    // Announced with its name, port and count of Bibles, committed; withdrawn on stop, and a
    // new announcement replaces the earlier one.
    void annonceEtRetrait()
    {
        AvahiEnregistreur daemon(m_bus.connecter(QStringLiteral("daemon1")));
        AnnonceAvahi annonce(m_bus.connecter(QStringLiteral("app1")));
        QVERIFY(AttenteSynchrone::attendre(annonce.annoncer(QStringLiteral("Salle <b>paroissiale</b>"), 53117, 3)));
        QCOMPARE(daemon.groupes.size(), 1);
        const GroupeEnregistreur *groupe = daemon.groupes.constFirst();
        QCOMPARE(groupe->nom, QStringLiteral("Salle <b>paroissiale</b>"));
        QCOMPARE(groupe->type, QStringLiteral("_sefalu._tcp"));
        QCOMPARE(groupe->port, ushort(53117));
        QVERIFY(groupe->txt.contains(QByteArrayLiteral("bibles=3")));
        QVERIFY(groupe->valide);

        QVERIFY(AttenteSynchrone::attendre(annonce.annoncer(QStringLiteral("Salle"), 53118, 4)));
        QTRY_VERIFY(groupe->libere);
        QCOMPARE(daemon.groupes.size(), 2);
        AttenteSynchrone::attendre(annonce.retirer());
        QVERIFY(daemon.groupes.at(1)->libere);
        QVERIFY(!annonce.annonce());
    }

    // The program quitting with sharing on withdraws it too.
    void retraitALaFin()
    {
        AvahiEnregistreur daemon(m_bus.connecter(QStringLiteral("daemon2")));
        {
            AnnonceAvahi annonce(m_bus.connecter(QStringLiteral("app2")));
            QVERIFY(AttenteSynchrone::attendre(annonce.annoncer(QStringLiteral("Salle"), 53117, 1)));
        }
        QTRY_VERIFY(daemon.groupes.constFirst()->libere);
    }

    // No daemon on the bus: an answer at once, nothing announced, nothing found.
    void sansAvahi()
    {
        AnnonceAvahi annonce(m_bus.connecter(QStringLiteral("app3")));
        QVERIFY(!AttenteSynchrone::attendre(annonce.annoncer(QStringLiteral("Salle"), 53117, 1)));
        QVERIFY(!annonce.annonce());
    }

    void decouverte_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QByteArray>("txt");
        QTest::addColumn<bool>("trouvee");
        QTest::addColumn<int>("bibles");
        QTest::newRow("réseau domestique") << QStringLiteral("192.168.1.12") << QByteArray("bibles=3") << true << 3;
        QTest::newRow("nombre absurde borné")
            << QStringLiteral("10.0.0.7") << QByteArray("bibles=99999999") << true << 10000;
        QTest::newRow("adresse publique écartée") << QStringLiteral("8.8.8.8") << QByteArray("bibles=3") << false << 0;
        QTest::newRow("pas une adresse") << QStringLiteral("evil.example") << QByteArray() << false << 0;
    }

    // Each service seen is resolved; only a local address becomes a source, its name as given
    // and its count bounded; a service gone leaves the list.
    void decouverte()
    {
        QFETCH(QString, adresse);
        QFETCH(QByteArray, txt);
        QFETCH(bool, trouvee);
        QFETCH(int, bibles);
        static int cas = 0;
        ++cas;
        AvahiEnregistreur daemon(m_bus.connecter(QStringLiteral("daemon4-%1").arg(cas)));
        const QString nom = QStringLiteral("Église <i>Saint-Jean</i>");
        daemon.resolutions.insert(nom, {adresse, 53117, {txt}});
        DecouverteAvahi decouverte(m_bus.connecter(QStringLiteral("app4-%1").arg(cas)));
        QSignalSpy changements(&decouverte, &DecouverteAvahi::sourcesChanged);
        decouverte.demarrer();
        QTRY_COMPARE(daemon.typeCherche, QStringLiteral("_sefalu._tcp"));
        // A service that does not resolve, then the one in the table.
        daemon.signaler(QStringLiteral("ItemNew"), QStringLiteral("Muet"));
        daemon.signaler(QStringLiteral("ItemNew"), nom);
        if (!trouvee) {
            // The stand-in answers in order: once a later request is answered, the first is too.
            daemon.resolutions.insert(QStringLiteral("Témoin"), {QStringLiteral("192.168.1.99"), 1, {}});
            daemon.signaler(QStringLiteral("ItemNew"), QStringLiteral("Témoin"));
            QVERIFY(changements.wait());
            QCOMPARE(decouverte.sources().size(), 1);
            QCOMPARE(decouverte.sources().constFirst().nom, QStringLiteral("Témoin"));
            return;
        }
        QVERIFY(changements.wait());
        QCOMPARE(decouverte.sources().size(), 1);
        const DecouverteAvahi::Source source = decouverte.sources().constFirst();
        QCOMPARE(source.nom, nom);
        QCOMPARE(source.adresse, QUrl(QStringLiteral("http://%1:53117").arg(adresse)));
        QCOMPARE(source.bibles, bibles);
        daemon.signaler(QStringLiteral("ItemRemove"), nom);
        QVERIFY(changements.wait());
        QVERIFY(decouverte.sources().isEmpty());
    }

private:
    BusDeSessionPrive m_bus;
};

QTEST_GUILESS_MAIN(TstAvahi)
#include "tst_avahi.moc"
