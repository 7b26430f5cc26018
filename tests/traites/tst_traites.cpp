// Tracts and books: the list format, its fetch from a scripted loopback server (status,
// bodies, time limit), the state the screens read, the French fallback and the document
// of the day.
#include "ServeurHttpBrut.h"

#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/models/Traite.h"
#include "providers/TraiteProvider.h"
#include "services/TraiteService.h"
#include "services/http/HttpClient.h"

#include <QJSEngine>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <ctime>

using namespace std::chrono_literals;

namespace {
// Keeps the order and any duplicates, so comparing two id lists also checks the order of the
// documents.
QStringList ids(const QList<Traite> &traites)
{
    QStringList liste;
    for (const Traite &traite : traites)
        liste.append(traite.id);
    return liste;
}

// Builds a document directly, without the JSON reader. The title repeats the id and the address is
// derived from it: "f1" gives a file named f1.pdf.
Traite traite(const char *id, const char *langue, const char *type = "traite")
{
    Traite t;
    t.id = QString::fromUtf8(id);
    t.titre = t.id;
    t.langue = QString::fromUtf8(langue);
    t.url = QStringLiteral("https://contenu.example/traites/%1.pdf").arg(t.id);
    t.type = QString::fromUtf8(type);
    return t;
}

// One list element as raw JSON, without a "type" key, so the reader's default applies. The id and
// language are pasted in unescaped: they must hold no quote or backslash.
QByteArray element(const char *id, const char *langue)
{
    return QByteArray(R"({"id": ")") + id + R"(", "titre": "T", "langue": ")" + langue +
        R"(", "url": "https://contenu.example/t.pdf"})";
}

// A fetch has completed, successful or not.
bool charge(TraiteProvider &provider)
{
    // A new provider starts in the loading state, so this is false before the first fetch as well
    // as during one. It is true for an empty result too.
    return provider.etat()->statut() != EtatChargement::Statut::Chargement;
}

// A script of one step: headers and body go out together, and the headers get the real body size.
// Tests that need a wrong size build their headers themselves.
QList<ServeurHttpBrut::Etape> reponse(int statut, const QByteArray &type, const QByteArray &corps)
{
    return {{ServeurHttpBrut::entetes(statut, type, corps.size()) + corps, 0}};
}
} // namespace

class TstTraites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. The zone must be set before a test converts to local time,
    // and the server must be up before the client is given its address.
    void initTestCase()
    {
        // Local time is Paris time here, with its clock changes.
        qputenv("TZ", "Europe/Paris");
        // The C library may keep the zone it has already read; this makes it read the variable
        // again.
        tzset();
        QVERIFY(m_serveur.demarrer());
        m_http = std::make_unique<HttpClient>(m_reseau, m_serveur.url(QString()));
    }

    // The type defaults to a tract when absent or null; any other text stays as given.
    // A missing required key or a value of the wrong type rejects the element.
    void format_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("type"); // empty: rejected
        // Left without its closing brace on purpose: a row adds either "}" or one more key and
        // then the brace, so the rows built on it differ in that ending alone.
        const QByteArray debut = R"({"id": "a", "titre": "Titre", "langue": "fr", "url": "https://x.example/a.pdf")";
        QTest::newRow("sans type") << debut + "}" << QStringLiteral("traite");
        QTest::newRow("type nul") << debut + R"(, "type": null})" << QStringLiteral("traite");
        QTest::newRow("livre") << debut + R"(, "type": "livre"})" << QStringLiteral("livre");
        QTest::newRow("autre type gardé") << debut + R"(, "type": "brochure"})" << QStringLiteral("brochure");
        // An unknown key is ignored, so the server may add fields without breaking the reader.
        QTest::newRow("clés en plus") << debut + R"(, "pages": 12})" << QStringLiteral("traite");
        // A number is not turned into the text "2"; the element is rejected.
        QTest::newRow("type numérique") << debut + R"(, "type": 2})" << QString();
        QTest::newRow("sans url") << QByteArray(R"({"id": "a", "titre": "T", "langue": "fr"})") << QString();
        QTest::newRow("url nulle") << QByteArray(R"({"id": "a", "titre": "T", "langue": "fr", "url": null})")
                                   << QString();
        // The other three values are acceptable text, so the rejection comes from the id alone.
        QTest::newRow("id numérique") << QByteArray(R"({"id": 1, "titre": "T", "langue": "fr", "url": "u"})")
                                      << QString();
        QTest::newRow("sans titre") << QByteArray(R"({"id": "a", "langue": "fr", "url": "u"})") << QString();
        QTest::newRow("langue booléenne")
            << QByteArray(R"({"id": "a", "titre": "T", "langue": true, "url": "u"})") << QString();
        QTest::newRow("pas un objet") << QByteArray(R"(["a", "T", "fr", "u"])") << QString();
    }

    void format()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, type);
        // Parsed outside the exception check: malformed test data then fails the test instead of
        // passing for a rejected element.
        const auto valeur = nlohmann::json::parse(json.toStdString());
        if (type.isEmpty()) {
            // The exception type matters: an error of the JSON library that escaped from the
            // reader would fail here.
            QVERIFY_THROWS_EXCEPTION(InvalidInputError, Traite::fromJson(valeur));
            return;
        }
        const Traite t = Traite::fromJson(valeur);
        QCOMPARE(t.type, type);
        QCOMPARE(t.id, QStringLiteral("a"));
        QCOMPARE(t.titre, QStringLiteral("Titre"));
        QCOMPARE(t.langue, QStringLiteral("fr"));
        QCOMPARE(t.url, QStringLiteral("https://x.example/a.pdf"));
        // The map for QML carries the type as read, the default included.
        QCOMPARE(t.toQml().value(QStringLiteral("type")).toString(), type);
    }

    // Only a 200 with a JSON array of valid documents gives a list; one bad element, any
    // other status or body gives an empty list, never an exception.
    void recuperation_data()
    {
        QTest::addColumn<int>("statut");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<QStringList>("attendus");
        // One French and one English document: the first row expects both, in the order received,
        // so the fetch neither filters by language nor sorts.
        const QByteArray a = element("a", "fr");
        const QByteArray b = element("b", "en");
        const QByteArray json = "application/json";
        QTest::newRow("liste dans l'ordre")
            << 200 << json << "[" + b + "," + a + "]" << QStringList{QStringLiteral("b"), QStringLiteral("a")};
        QTest::newRow("liste vide") << 200 << json << QByteArray("[]") << QStringList();
        // The faulty element sits between two valid ones. The expected result is empty, not "a"
        // and "b": the list is taken whole or not at all.
        QTest::newRow("un élément sans url vide tout")
            << 200 << json << "[" + a + R"(, {"id": "c", "titre": "T", "langue": "fr"}, )" + b + "]" << QStringList();
        QTest::newRow("un élément non objet vide tout") << 200 << json << "[" + a + ", 3]" << QStringList();
        // The body is one valid document, but outside an array.
        QTest::newRow("pas un tableau") << 200 << json << a << QStringList();
        QTest::newRow("JSON illisible") << 200 << json << "[" + a + "," << QStringList();
        // The body would be a good list under a 200, so the status alone empties the result. The
        // 500 row works the same way.
        QTest::newRow("404") << 404 << json << "[" + a + "]" << QStringList();
        QTest::newRow("500") << 500 << json << "[" + a + "]" << QStringList();
        QTest::newRow("204 vide") << 204 << QByteArray() << QByteArray() << QStringList();
    }

    void recuperation()
    {
        QFETCH(int, statut);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, corps);
        QFETCH(QStringList, attendus);
        // The script is set before the service is called, since the request leaves during the wait
        // below.
        m_serveur.jouer(reponse(statut, type, corps));
        TraiteService service(*m_http);
        // The server is shared by the tests and its log keeps growing, so requests are counted
        // from here.
        const qsizetype avant = m_serveur.requetes().size();
        QCOMPARE(ids(AttenteSynchrone::attendre(service.recupererTraites())), attendus);
        // Exactly one more request, in the failing rows too: a 404 or a 500 is not tried again.
        QCOMPARE(m_serveur.requetes().size(), avant + 1);
        QVERIFY(m_serveur.requetes().last().startsWith("GET /traites/traites.json HTTP/1.1\r\n"));
    }

    // The list is read up to its figure: one byte more and it is empty.
    void listeBornee_data()
    {
        QTest::addColumn<qint64>("taille");
        QTest::addColumn<QStringList>("attendus");
        // The limit is inclusive: a body of exactly this many bytes is still read.
        QTest::newRow("au plus juste") << LimitesCorps::documentJson << QStringList{QStringLiteral("a")};
        QTest::newRow("un octet de trop") << LimitesCorps::documentJson + 1 << QStringList();
    }

    void listeBornee()
    {
        QFETCH(qint64, taille);
        QFETCH(QStringList, attendus);
        // The list is padded up to the wanted size. The first row shows that the padding leaves
        // the JSON readable, so in the second row the extra byte alone explains the empty result.
        m_serveur.jouer(
            reponse(200, "application/json", ServeurHttpBrut::rembourre("[" + element("a", "fr") + "]", taille)));
        TraiteService service(*m_http);
        QCOMPARE(ids(AttenteSynchrone::attendre(service.recupererTraites())), attendus);
    }

    // Titles are read in the charset that the response declares.
    void jeuDeCaracteres()
    {
        // The byte E8 is "è" in ISO-8859-1. Read as UTF-8 it would open a three-byte sequence that
        // the letters "re" cannot continue, so the title comes out right only if the declared
        // charset is applied.
        const QByteArray corps = "[{\"id\": \"a\", \"titre\": \"Pri\xe8re\", \"langue\": \"fr\", \"url\": \"u\"}]";
        m_serveur.jouer(reponse(200, "application/json; charset=ISO-8859-1", corps));
        TraiteService service(*m_http);
        const QList<Traite> traites = AttenteSynchrone::attendre(service.recupererTraites());
        // Checked first because first() must not be called on an empty list.
        QCOMPARE(traites.size(), 1);
        QCOMPARE(traites.first().titre, QStringLiteral("Prière"));
    }

    // A response that does not end within the limit gives an empty list; so does a server
    // that cannot be reached.
    void limiteEtAbsence()
    {
        // Pins the default limit, while the wait below uses a much shorter one to keep the test
        // quick.
        QCOMPARE(TraiteService::limiteListe, 5000ms);
        // A server of its own, so the unfinished response does not disturb the one that the other
        // tests share.
        ServeurHttpBrut lent;
        QVERIFY(lent.demarrer());
        // The headers announce 100 bytes and the body has one, so the response stays incomplete
        // and the time limit has to end the wait.
        lent.jouer({{ServeurHttpBrut::entetes(200, "application/json", 100) + "[", 0}}, false);
        HttpClient client(m_reseau, lent.url(QString()));
        TraiteService service(client, 150ms);
        QVERIFY(AttenteSynchrone::attendre(service.recupererTraites()).isEmpty());
        // The request did arrive: the empty list comes from the unfinished response, not from a
        // failed connection.
        QCOMPARE(lent.requetes().size(), 1);

        // Port 1 of the loopback, where no server is expected to listen.
        HttpClient absent(m_reseau, QUrl(QStringLiteral("http://127.0.0.1:1")));
        TraiteService sansServeur(absent);
        QVERIFY(AttenteSynchrone::attendre(sansServeur.recupererTraites()).isEmpty());
    }

    // The documents of the language, else the French ones; nothing for French without any.
    void repliFrancais_data()
    {
        QTest::addColumn<QList<Traite>>("traites");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("attendus");
        // Languages alternate and types vary, so the expected lists show that the order is kept
        // within a language and that the type plays no part in the choice.
        const QList<Traite> mixte{traite("f1", "fr"), traite("e1", "en"), traite("f2", "fr", "livre"),
                                  traite("e2", "en", "brochure")};
        const QList<Traite> francais{traite("f1", "fr"), traite("f2", "fr")};
        const QList<Traite> anglais{traite("e1", "en")};
        QTest::newRow("anglais") << mixte << QStringLiteral("en")
                                 << QStringList{QStringLiteral("e1"), QStringLiteral("e2")};
        QTest::newRow("français") << mixte << QStringLiteral("fr")
                                  << QStringList{QStringLiteral("f1"), QStringLiteral("f2")};
        QTest::newRow("anglais sans document: repli")
            << francais << QStringLiteral("en") << QStringList{QStringLiteral("f1"), QStringLiteral("f2")};
        // The fallback goes one way: French does not borrow the English documents.
        QTest::newRow("français sans document: vide") << anglais << QStringLiteral("fr") << QStringList();
        QTest::newRow("liste vide") << QList<Traite>() << QStringLiteral("en") << QStringList();
    }

    void repliFrancais()
    {
        QFETCH(QList<Traite>, traites);
        QFETCH(QString, code);
        QFETCH(QStringList, attendus);
        QCOMPARE(ids(TraiteProvider::pourLangueAvecRepli(traites, code)), attendus);
    }

    // One step per calendar day from the first document on 1 January, whatever the type.
    void duJour_data()
    {
        // The expected position is the number of days since 1 January, modulo the number of French
        // documents.
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QDate>("jour");
        QTest::addColumn<int>("position");
        QTest::newRow("1er janvier") << 3 << QDate(2026, 1, 1) << 0;
        QTest::newRow("2 janvier") << 3 << QDate(2026, 1, 2) << 1;
        // Three days after the first, 3 mod 3 = 0: the list starts again.
        QTest::newRow("4 janvier, 3 documents") << 3 << QDate(2026, 1, 4) << 0;
        // January has 31 days, so the index is 31, and 31 mod 4 = 3.
        QTest::newRow("1er février: 31") << 4 << QDate(2026, 2, 1) << 3;
        // Day 366 of a leap year has index 365, and 365 = 52 × 7 + 1, hence position 1.
        QTest::newRow("31 décembre bissextile: 365") << 7 << QDate(2028, 12, 31) << 1;
        // The count restarts with the year: the day after position 1 is position 0, not 2.
        QTest::newRow("1er janvier suivant") << 7 << QDate(2029, 1, 1) << 0;
        QTest::newRow("un seul document") << 1 << QDate(2026, 8, 15) << 0;
    }

    void duJour()
    {
        QFETCH(int, nombre);
        QFETCH(QDate, jour);
        QFETCH(int, position);
        // An English document comes first. If the position were counted over the whole list, the
        // choice would be off by one; it counts among the French documents, whose ids are their
        // positions.
        QList<Traite> traites{traite("autre", "en")};
        // The second French document has another type. The row for 2 January lands on it, so a
        // filter on the type would show.
        for (int i = 0; i < nombre; ++i)
            traites.append(traite(QByteArray::number(i).constData(), "fr", i == 1 ? "brochure" : "livre"));
        const auto choisi = TraiteProvider::traiteDuJourPour(traites, QStringLiteral("fr"), jour);
        QVERIFY(choisi);
        QCOMPARE(choisi->id, QString::number(position));
        // An invalid date gives no document rather than the first one.
        QVERIFY(!TraiteProvider::traiteDuJourPour(traites, QStringLiteral("fr"), QDate()));
        // Asked for French with no French document, the choice is empty whatever the day.
        QVERIFY(!TraiteProvider::traiteDuJourPour({traite("e", "en")}, QStringLiteral("fr"), jour));
    }

    // The day turns at local midnight, also right after the clocks go forward: at 00:30
    // on 30 March 2026 in Paris, less than 88 × 24 hours have passed since 1 January, yet
    // it is the 89th day of the year.
    void minuitApresChangementDHeure()
    {
        const QTimeZone paris("Europe/Paris");
        // An unknown zone would make the dates below meaningless, so the test stops here if the
        // system lacks it.
        QVERIFY(paris.isValid());
        const QDateTime minuitEtDemie(QDate(2026, 3, 30), QTime(0, 30), paris);
        // Elapsed time is 88 days, less the lost hour, plus the half hour: 7,601,400 seconds
        // against 7,603,200. Dividing it by 86,400 would give 87, one day short.
        QVERIFY(QDateTime(QDate(2026, 1, 1), QTime(0, 0), paris).secsTo(minuitEtDemie) < 88 * 86400);
        // The index starts at 0 and comes from the calendar date: 31 + 28 + 29 = 88.
        QCOMPARE(TraiteProvider::indexDuJour(minuitEtDemie.date()), 88);

        TraiteService service(*m_http);
        // The same instant in the process's local time, which initTestCase made Paris time, so the
        // date stays 30 March.
        HorlogeFixe horloge(minuitEtDemie.toLocalTime());
        TraiteProvider provider(service, horloge);
        QByteArray corps = "[";
        // With 89 documents, index 88 is the last one and nothing wraps: a wrong index of 87 would
        // show as the id "87".
        for (int i = 0; i < 89; ++i)
            corps += (i ? "," : "") + element(QByteArray::number(i).constData(), "fr");
        corps += "]";
        m_serveur.jouer(reponse(200, "application/json", corps));
        AttenteSynchrone::attendre(provider.chargerAsync());
        // The list is all French, so asking for English also goes through the fallback.
        QCOMPARE(provider.traiteDuJour(QStringLiteral("en"))->id, QStringLiteral("88"));
    }

    // Concurrent loads make one request; a loaded provider never fetches again, even after
    // a failure; a refresh fetches again, loading meanwhile, and changes the list once, at the end.
    void etat()
    {
        TraiteService service(*m_http);
        // 2 January has index 1, so the second of two documents is expected below.
        const HorlogeFixe horloge(QDateTime(QDate(2026, 1, 2), QTime(12, 0)));
        TraiteProvider provider(service, horloge);
        QSignalSpy traitesChanges(&provider, &TraiteProvider::traitesChanged);
        QList<EtatChargement::Statut> statuts;
        // Records each state at the moment it is announced, so the whole sequence can be compared
        // later.
        connect(provider.etat(), &EtatChargement::changed, this,
                [&statuts, &provider] { statuts << provider.etat()->statut(); });
        QVERIFY(!charge(provider) && provider.traitesQml().isEmpty());
        // Before any load, QML receives an explicit null.
        QCOMPARE(provider.traiteDuJourPour(QStringLiteral("fr")), QVariant::fromValue(nullptr));

        m_serveur.jouer(reponse(200, "application/json", "[" + element("a", "fr") + "," + element("b", "fr") + "]"));
        const qsizetype avant = m_serveur.requetes().size();
        int finis = 0;
        // The coroutine takes its data as reference parameters and captures nothing. Both locals
        // must outlive it, which the wait on the counter below ensures.
        auto premier = [](TraiteProvider &p, int &compte) -> QCoro::Task<> {
            auto chargement = p.chargerAsync();
            co_await chargement;
            ++compte;
        };
        // Not awaited: the task runs up to its first suspension and then continues with the event
        // loop, which leaves the fetch in progress for the next lines.
        premier(provider, finis);
        QVERIFY(!charge(provider));
        // A second caller while the fetch runs: it waits for that fetch, and sees its result.
        AttenteSynchrone::attendre(provider.chargerAsync());
        QVERIFY(charge(provider));
        // The order in which the two waiting callers resume is not assumed, so the first one gets
        // time to finish.
        QTRY_COMPARE(finis, 1);
        QCOMPARE(m_serveur.requetes().size(), avant + 1);
        QCOMPARE(ids(provider.traites()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(traitesChanges.size(), 1);
        // The loading state is missing here because the provider was already in it: a first load
        // announces its end alone.
        QCOMPARE(statuts, QList<EtatChargement::Statut>{EtatChargement::Statut::Pret});
        // English falls back to the two French documents, and index 1 selects "b".
        QCOMPARE(provider.traiteDuJourPour(QStringLiteral("en")).toMap().value(QStringLiteral("id")).toString(),
                 QStringLiteral("b"));
        const QVariantMap premierQml = provider.traitesQml().first().toMap();
        // A QVariantMap sorts its keys, so the list is alphabetical. It is compared whole: an
        // added or lost key fails.
        QCOMPARE(premierQml.keys(),
                 (QStringList{QStringLiteral("id"), QStringLiteral("langue"), QStringLiteral("titre"),
                              QStringLiteral("type"), QStringLiteral("url")}));
        QCOMPARE(provider.pourLangueAvecRepli(QStringLiteral("en")).size(), 2);

        // Loaded: no further request.
        AttenteSynchrone::attendre(provider.chargerAsync());
        QCOMPARE(m_serveur.requetes().size(), avant + 1);

        // A refresh that fails leaves an empty list; the list changes only once the state is in.
        m_serveur.jouer(reponse(404, "text/html", "<html>absent</html>"));
        // Connected after the first load, so it watches the refreshes. The list signal must come
        // after the state has left loading, or a screen would read a new list in an old state.
        connect(&provider, &TraiteProvider::traitesChanged, this, [&provider] { QVERIFY(charge(provider)); });
        AttenteSynchrone::attendre(provider.rafraichirAsync());
        QCOMPARE(m_serveur.requetes().size(), avant + 2);
        QVERIFY(provider.traites().isEmpty() && charge(provider));
        QCOMPARE(traitesChanges.size(), 2);
        // The whole history since the start: ready once, then loading and empty for the refresh. A
        // failed fetch ends in the empty state.
        QCOMPARE(statuts,
                 (QList<EtatChargement::Statut>{EtatChargement::Statut::Pret, EtatChargement::Statut::Chargement,
                                                EtatChargement::Statut::Vide}));
        QVERIFY(provider.traiteDuJourPour(QStringLiteral("fr")).isNull());

        // After a failed fetch, loading again does nothing until the reader refreshes.
        m_serveur.jouer(reponse(200, "application/json", "[" + element("c", "en") + "]"));
        // The server now has a good list ready, so an unwanted fetch would show in the request
        // count.
        AttenteSynchrone::attendre(provider.chargerAsync());
        QCOMPARE(m_serveur.requetes().size(), avant + 2);
        AttenteSynchrone::attendre(provider.rafraichirAsync());
        // The refresh replaces the list; nothing of the earlier one remains.
        QCOMPARE(ids(provider.traites()), QStringList{QStringLiteral("c")});
        QCOMPARE(m_serveur.requetes().size(), avant + 3);
    }

    // The QML forms' tasks end once the state is in place; concurrent calls share one request.
    void formesQml()
    {
        TraiteService service(*m_http);
        TraiteProvider provider(service);
        QJSEngine moteur;
        m_serveur.jouer(reponse(200, "application/json", "[" + element("a", "en") + "]"));
        const qsizetype avant = m_serveur.requetes().size();
        moteur.globalObject().setProperty(QStringLiteral("provider"), moteur.newQObject(&provider));
        // The provider is a local without a parent, which the engine could otherwise take as its
        // own and delete when collecting garbage.
        QJSEngine::setObjectOwnership(&provider, QJSEngine::CppOwnership);
        // The script creates the global array, and its last expression, the function, is the value
        // returned. The callback notes the state and the list length as they are when the task
        // ends.
        const QJSValue premier =
            moteur.evaluate(QStringLiteral("var etats = []; (function(r) { if (r.ok) etats.push(provider.etat.statut + "
                                           "':' + provider.traites.length) })"));
        const QJSValue second = moteur.evaluate(
            QStringLiteral("(function(r) { if (r.ok) etats.push(provider.traiteDuJourPour('en').titre) })"));
        // A script error comes back as a value that is not callable; its text then goes into the
        // failure message.
        QVERIFY2(premier.isCallable() && second.isCallable(), qPrintable(premier.toString() + second.toString()));
        provider.charger().then(premier);
        provider.charger().then(second);
        // A callback adds its entry when its result is ok, so a failed task leaves the array short
        // and the wait times out.
        QTRY_COMPARE(moteur.globalObject().property(QStringLiteral("etats")).property(QStringLiteral("length")).toInt(),
                     2);
        // The first callback gives the ready state and a length of 1, the second the title "T"
        // that element() writes.
        QCOMPARE(moteur.evaluate(QStringLiteral("etats.join('|')")).toString(),
                 QStringLiteral("%1:1|T").arg(int(EtatChargement::Statut::Pret)));
        QCOMPARE(m_serveur.requetes().size(), avant + 1);

        provider.rafraichir().then(
            moteur.evaluate(QStringLiteral("var rafraichi = false; (function(r) { rafraichi = r.ok })")));
        QTRY_VERIFY(moteur.globalObject().property(QStringLiteral("rafraichi")).toBool());
        // Unlike a second load, a refresh asks the server again though the list is there.
        QCOMPARE(m_serveur.requetes().size(), avant + 2);
    }

private:
    ServeurHttpBrut m_serveur;
    QNetworkAccessManager m_reseau;
    // Created in initTestCase, because the server's address is needed to build it. Declared after
    // the network manager it uses, it is destroyed before it.
    std::unique_ptr<HttpClient> m_http;
};

QTEST_MAIN(TstTraites)
#include "tst_traites.moc"
