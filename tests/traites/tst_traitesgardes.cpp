// Documents kept offline: downloaded from a loopback server into their folder (content
// server layout: the PDFs and an index with relative addresses), listed and opened when the
// server is out of reach, removed on demand; what is not a PDF, a refusal or the offline-only
// switch keeps nothing; a damaged index lists nothing and never leads out of the folder.
#include "ServeurHttpBrut.h"

#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "platform/UrlOpener.h"
#include "providers/TraiteProvider.h"
#include "services/TraiteService.h"
#include "services/TraitesGardes.h"
#include "services/copies/CopieFichier.h"
#include "services/http/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {
// Starts with the PDF signature, which is enough for it to be kept; it has no page to show.
const QByteArray pdf = "%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n";

// A one-step script whose headers carry the body's real size.
QList<ServeurHttpBrut::Etape> reponse(int statut, const QByteArray &type, const QByteArray &corps)
{
    return {{ServeurHttpBrut::entetes(statut, type, corps.size()) + corps, 0}};
}

// Takes every file it is given, and remembers them.
class OuvreurEnregistreur : public UrlOpener
{
public:
    QList<QUrl> ouverts;

protected:
    // Reports success without starting an application. The address is taken by value, so it stays
    // valid for as long as the coroutine lives.
    QCoro::Task<bool> launch(QUrl url) override
    {
        ouverts.append(url);
        co_return true;
    }
};

// A list of one document, with its address in encoded form. The type is not the default one, so
// its loss on the way to the index would show.
QByteArray liste(const QUrl &document)
{
    return QByteArray("[{\"id\": \"bienvenue\", \"titre\": \"Bienvenue\", \"langue\": \"fr\", \"url\": \"") +
        document.toEncoded() + "\", \"type\": \"livre\"}]";
}

// A file that cannot be opened reads as empty, so a missing file fails the comparison with the
// expected bytes.
QByteArray lire(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}
} // namespace

class TstTraitesGardes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_serveur.demarrer());
        m_http = std::make_unique<HttpClient>(m_reseau, m_serveur.url(QString()));
    }

    // Runs before each test and each data row. Replacing the pointer deletes the previous folder,
    // so no kept document passes from one case to the next.
    void init()
    {
        m_donnees = std::make_unique<QTemporaryDir>();
        QVERIFY(m_donnees->isValid());
    }

    // Kept while online; then, on a later run with no server, still listed (tract of the day
    // included), opened from its file, and removed with its entry.
    void garderPuisLireHorsLigne()
    {
        const QString dossier = TraitesGardes::dossierDans(m_donnees->path());
        QCOMPARE(dossier, QDir(m_donnees->path()).filePath(QStringLiteral("traites")));
        const QUrl adresse = m_serveur.url(QStringLiteral("/traites/bienvenue.pdf"));
        {
            // The first run lives in this block. Its objects are gone at the closing brace, so the
            // second half can rely on nothing but what is on disk.
            TraiteService service(*m_http);
            TraitesGardes gardes(*m_http, dossier);
            OuvreurEnregistreur ouvreur;
            TraiteProvider provider(service, gardes, ouvreur);
            // Two answers in the order of the requests: the list for the load, then the document
            // for the keep.
            m_serveur.jouerSuite(
                {reponse(200, "application/json", liste(adresse)), reponse(200, "application/pdf", pdf)});
            AttenteSynchrone::attendre(provider.chargerAsync());
            // Listing a document does not keep it.
            QVERIFY(provider.gardesQml().isEmpty());
            AttenteSynchrone::attendre(provider.garderAsync(QStringLiteral("bienvenue")));
            QVERIFY(provider.enGarde().isEmpty());
            // The kept documents reach QML as a map by id, where the size is that of the bytes
            // received.
            QCOMPARE(provider.gardesQml().value(QStringLiteral("bienvenue")).toMap().value(QStringLiteral("taille")),
                     QVariant(qint64(pdf.size())));
            QVERIFY(m_serveur.requetes().last().startsWith("GET /traites/bienvenue.pdf HTTP/1.1\r\n"));
        }
        // The folder is in the server's layout: the file, and an index that the list's reader takes.
        QCOMPARE(lire(QDir(dossier).filePath(QStringLiteral("bienvenue.pdf"))), pdf);
        // Read as plain JSON rather than through the class that wrote it, so the format itself is
        // checked.
        const auto index = nlohmann::json::parse(lire(QDir(dossier).filePath(QStringLiteral("traites.json"))));
        const Traite relu = Traite::fromJson(index.at(0));
        // The server address has become a bare file name: the folder can be moved or served
        // elsewhere and its index still holds.
        QCOMPARE(relu.url, QStringLiteral("bienvenue.pdf"));
        QCOMPARE(relu.type, QStringLiteral("livre"));
        // The recorded digest must match the one computed again from the file on disk.
        QCOMPARE(QString::fromStdString(index.at(0).at("sha256").get<std::string>()).toLatin1(),
                 empreinteDe(QDir(dossier).filePath(QStringLiteral("bienvenue.pdf")))->sha256);
        // The document and the index, and no temporary file left behind.
        QVERIFY(QDir(dossier).entryList(QDir::Files).size() == 2);

        // The server stays up in this half, so the request count can prove that the switch, not an
        // absence, keeps the network quiet.
        HttpClient horsLigne(m_reseau, m_serveur.url(QString()));
        horsLigne.setHorsLigneUniquement(true);
        TraiteService service(horsLigne);
        TraitesGardes gardes(horsLigne, dossier);
        OuvreurEnregistreur ouvreur;
        const HorlogeFixe horloge(QDateTime(QDate(2026, 5, 3), QTime(9, 0)));
        TraiteProvider provider(service, gardes, ouvreur, horloge);
        const qsizetype avant = m_serveur.requetes().size();
        AttenteSynchrone::attendre(provider.chargerAsync());
        QCOMPARE(m_serveur.requetes().size(), avant);
        // The server's list is empty, yet the state is ready and one document is shown: the kept
        // ones count towards both.
        QVERIFY(provider.traites().isEmpty());
        QCOMPARE(provider.etat()->statut(), EtatChargement::Statut::Pret);
        QCOMPARE(provider.traitesQml().size(), 1);
        // Screens get the full server address back, although the index holds a relative name.
        QCOMPARE(provider.traitesQml().first().toMap().value(QStringLiteral("url")).toUrl(), adresse);
        // The kept document is French, so the fallback for English works on kept documents too. As
        // it is alone, the date does not matter.
        QCOMPARE(provider.traiteDuJour(QStringLiteral("en"))->id, QStringLiteral("bienvenue"));
        QVERIFY(AttenteSynchrone::attendre(provider.ouvrirGardeAsync(QStringLiteral("bienvenue"))));
        QCOMPARE(ouvreur.ouverts,
                 QList<QUrl>{QUrl::fromLocalFile(QDir(dossier).filePath(QStringLiteral("bienvenue.pdf")))});
        // An id that is not kept gives false, not an exception.
        QVERIFY(!AttenteSynchrone::attendre(provider.ouvrirGardeAsync(QStringLiteral("autre"))));

        // One installed meanwhile from a carried copy is listed at the next load, with no request.
        QVERIFY(QFile::copy(QDir(dossier).filePath(QStringLiteral("bienvenue.pdf")),
                            QDir(dossier).filePath(QStringLiteral("autre.pdf"))));
        QList<TraiteGarde> gardesIci = TraitesGardes::lireIndex(dossier).value();
        TraiteGarde autre = gardesIci.first();
        autre.traite.id = QStringLiteral("autre");
        autre.fichier = QStringLiteral("autre.pdf");
        gardesIci.append(autre);
        // The index is written as a whole, so the list passed in must still contain the earlier
        // entry.
        TraitesGardes::ecrireIndex(dossier, gardesIci);
        AttenteSynchrone::attendre(provider.chargerAsync());
        // The map sorts its keys, hence "autre" first although it was added last.
        QCOMPARE(provider.gardesQml().keys(), (QStringList{QStringLiteral("autre"), QStringLiteral("bienvenue")}));
        QCOMPARE(m_serveur.requetes().size(), avant);
        // Leaves one document, so that the next removal is the one that empties the folder.
        AttenteSynchrone::attendre(provider.supprimerGardeAsync(QStringLiteral("autre")));

        AttenteSynchrone::attendre(provider.supprimerGardeAsync(QStringLiteral("bienvenue")));
        QVERIFY(provider.gardesQml().isEmpty() && provider.traitesQml().isEmpty());
        // With the last kept document gone and no list from the server, the state goes from ready
        // to empty without a new load.
        QCOMPARE(provider.etat()->statut(), EtatChargement::Statut::Vide);
        // The PDF is deleted, while the index stays, now without entries.
        QCOMPARE(QDir(dossier).entryList(QDir::Files), QStringList{QStringLiteral("traites.json")});
        QVERIFY(AttenteSynchrone::attendre(gardes.lister()).isEmpty());
    }

    // Nothing is kept from an answer that is not the document, nor with the switch on.
    void riendeGarde_data()
    {
        QTest::addColumn<int>("statut");
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<bool>("horsLigne");
        QTest::addColumn<int>("genre");
        // The status is 200 and the answer is declared as a PDF: it is refused for its content.
        QTest::newRow("page d'erreur en 200")
            << 200 << QByteArray("<html>Portail captif</html>") << false << int(GenreErreur::ServeurRefus);
        QTest::newRow("404") << 404 << QByteArray("absent") << false << int(GenreErreur::ServeurRefus);
        // The status and the body are good, so the switch alone explains the refusal. It has its
        // own error kind, distinct from a server refusal.
        QTest::newRow("hors ligne uniquement") << 200 << pdf << true << int(GenreErreur::HorsLigneUniquement);
    }

    void riendeGarde()
    {
        QFETCH(int, statut);
        QFETCH(QByteArray, corps);
        QFETCH(bool, horsLigne);
        QFETCH(int, genre);
        const QString dossier = TraitesGardes::dossierDans(m_donnees->path());
        // The switch is a state of the client, so each row has its own and the shared one is left
        // as it was.
        HttpClient http(m_reseau, m_serveur.url(QString()));
        http.setHorsLigneUniquement(horsLigne);
        TraitesGardes gardes(http, dossier);
        m_serveur.jouer(reponse(statut, "application/pdf", corps));
        Traite traite;
        traite.id = QStringLiteral("t1");
        traite.url = m_serveur.url(QStringLiteral("/t1.pdf")).toString();
        try {
            AttenteSynchrone::attendre(gardes.garder(traite));
            // Reached when the keep ends without an exception, which is a failure in all three
            // rows.
            QFAIL("kept");
        } catch (const SefaluError &erreur) {
            // Compared as integers, like the data column. An exception outside this family is not
            // caught here and fails the test.
            QCOMPARE(int(erreur.genre()), genre);
        }
        // Neither a partial file nor an index is written. A folder that was not created also lists
        // as empty.
        QVERIFY(QDir(dossier).entryList(QDir::Files).isEmpty());
        QVERIFY(AttenteSynchrone::attendre(gardes.lister()).isEmpty());
    }

    // An index that is not as written lists nothing (a name leading out of the folder
    // included); keeping a document then writes a sound one.
    void indexAbime_data()
    {
        QTest::addColumn<QByteArray>("index");
        // The two halves surround the address: a row puts its file name between them to get a
        // complete index of one entry.
        const QByteArray debut = "[{\"id\": \"a\", \"titre\": \"A\", \"langue\": \"fr\", \"url\": \"";
        // The digest has the length of a SHA-256 in hexadecimal, 64 digits, so its form is
        // acceptable.
        const QByteArray fin = "\", \"taille\": 3, \"sha256\": \"" + QByteArray(64, 'a') + "\"}]";
        QTest::newRow("sortie du dossier") << debut + "../a.pdf" + fin;
        QTest::newRow("chemin absolu") << debut + "/etc/a.pdf" + fin;
        QTest::newRow("pas du JSON") << QByteArray("[{");
        // The element stops after the address, so it is a valid document for the list but not a
        // complete index entry.
        QTest::newRow("sans taille") << debut + "a.pdf\"}]";
        QTest::newRow("pas un tableau") << QByteArray("{}");
    }

    void indexAbime()
    {
        QFETCH(QByteArray, index);
        const QString dossier = TraitesGardes::dossierDans(m_donnees->path());
        QVERIFY(QDir().mkpath(dossier));
        QFile fichier(QDir(dossier).filePath(QStringLiteral("traites.json")));
        QVERIFY(fichier.open(QIODevice::WriteOnly) && fichier.write(index) == index.size());
        // Flushes the index to disk before the class under test reads it.
        fichier.close();
        // Creates an empty a.pdf; the temporary object closes it at once. The entry that names it
        // cannot then be dropped for want of a file.
        QVERIFY(QFile(QDir(dossier).filePath(QStringLiteral("a.pdf"))).open(QIODevice::WriteOnly));
        TraitesGardes gardes(*m_http, dossier);
        // A damaged index gives an empty list, not an exception, so the screens can still open.
        QVERIFY(AttenteSynchrone::attendre(gardes.lister()).isEmpty());

        m_serveur.jouer(reponse(200, "application/pdf", pdf));
        Traite traite;
        traite.id = QStringLiteral("b");
        traite.url = m_serveur.url(QStringLiteral("/b.pdf")).toString();
        AttenteSynchrone::attendre(gardes.garder(traite));
        const QList<TraiteGarde> liste = AttenteSynchrone::attendre(gardes.lister());
        // The new index holds the new document alone: nothing is carried over from the damaged
        // one.
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste.first().fichier, QStringLiteral("b.pdf"));
    }

    // A file name is the id only when that is plain; any other id gets a digest.
    void nomFichier_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("tel");
        // Letters, digits, a hyphen and an underscore pass unchanged, giving guide-fr_2.pdf.
        QTest::newRow("simple") << QStringLiteral("guide-fr_2") << true;
        // Used as it is, this id would climb two folders up.
        QTest::newRow("chemin") << QStringLiteral("../../app") << false;
        QTest::newRow("espace") << QStringLiteral("un traité") << false;
    }

    void nomFichier()
    {
        QFETCH(QString, id);
        QFETCH(bool, tel);
        const QString nom = TraitesGardes::nomFichier(id);
        // Holds for plain and replaced names alike: the name has the PDF extension and cannot
        // point into another folder.
        QVERIFY(nom.endsWith(QStringLiteral(".pdf")) && !nom.contains(QLatin1Char('/')));
        // Checks both directions: a plain id must be kept as it is, and any other must not be.
        QCOMPARE(nom == id + QStringLiteral(".pdf"), tel);
        // The same id gives the same name again, so a document can be found from its id.
        QCOMPARE(TraitesGardes::nomFichier(id), nom);
    }

private:
    ServeurHttpBrut m_serveur;
    QNetworkAccessManager m_reseau;
    std::unique_ptr<HttpClient> m_http;
    // Renewed by init(), unlike the server and the client, which serve the whole run.
    std::unique_ptr<QTemporaryDir> m_donnees;
};

QTEST_MAIN(TstTraitesGardes)
#include "tst_traitesgardes.moc"
