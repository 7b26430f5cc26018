// The offline audio screen's state on the fixture Bible (Genèse gn AT 1 chapter, Psaumes ps
// AT 2, Jean jo NT 2, Apocalypse ap NT 1) in real SQLCipher files: its filters, its language,
// and book downloads from the reference content server (or a slow scripted one) kept by the
// run's tracker of downloads.
#include "ContenuServi.h"
#include "FichiersDeTest.h"
#include "ServeurHttpBrut.h"
#include "TestEnvironment.h"

#include "core/utils/AttenteSynchrone.h"
#include "data/database/Database.h"
#include "data/database/DatabaseHelper.h"
#include "data/database/SqliteConnection.h"
#include "providers/Depots.h"
#include "providers/EtatTelechargementsAudio.h"
#include "providers/IndexAudioProvider.h"
#include "providers/LanguesBibliqueProvider.h"
#include "providers/TelechargementsAudioProvider.h"
#include "services/LanguesBibliqueService.h"
#include "services/audio/IndexAudio.h"
#include "services/audio/TelechargementAudioService.h"
#include "services/http/HttpClient.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using FichiersDeTest::ecrire;
using FichiersDeTest::octets;

namespace {
// The base of each served chapter's size: the chapter number is added to it, so chapter 2 of a
// book is 262144 + 2 = 262146 bytes. A size can then tell chapter 2 from chapter 1.
constexpr int tailleChapitre = 256 * 1024;

// The abbreviations of the listed books, in order.
QStringList listes(const LivresAudioModel &modele)
{
    QStringList abreviations;
    for (const LigneLivreAudio &ligne : modele.lignes())
        abreviations.append(ligne.livre.abreviation);
    return abreviations;
}

// The selector hands its books to QML as variants, so each one is unwrapped to a Livre before its
// abbreviation is read.
QStringList abreviations(const QVariantList &livres)
{
    QStringList resultat;
    for (const QVariant &livre : livres)
        resultat.append(livre.value<Livre>().abreviation);
    return resultat;
}

// Null when the book is not in the list, as after a filter or while a language loads. Tests that
// dereference the result at once rely on the book being listed. They look the row up again for
// each check instead of keeping the pointer across model changes.
const LigneLivreAudio *ligne(const LivresAudioModel &modele, const QString &abreviation)
{
    for (const LigneLivreAudio &ligne : modele.lignes()) {
        if (ligne.livre.abreviation == abreviation)
            return &ligne;
    }
    return nullptr;
}

QStringList liste(std::initializer_list<const char *> textes)
{
    QStringList resultat;
    for (const char *texte : textes)
        resultat.append(QString::fromUtf8(texte));
    return resultat;
}
} // namespace

// Each test runs on a fresh installation, network manager and download stack, while one content
// server serves the whole run. A test opens a state over the shared download tracker, acts on it,
// and lets the event loop turn until the asynchronous reads and downloads have reached the model.
class TstEtatTelechargementsAudio : public QObject
{
    Q_OBJECT

private:
    // The installation, the language state, and the download stack against `serveur`.
    void monter(const QUrl &serveur)
    {
        // The old provider and service go before the client is replaced, because each was built on
        // the next one down. Call this before opening a state or building the language service:
        // both are given parts of this stack and would keep pointing at the old ones.
        m_telechargements.reset();
        m_service.reset();
        m_http = std::make_unique<HttpClient>(*m_reseau, serveur, 2s);
        // The same "audio" folder as in fichier(), so files a test writes by hand count as
        // downloaded chapters.
        m_service = std::make_unique<TelechargementAudioService>(*m_http, m_env->dataFile(QStringLiteral("audio")));
        m_telechargements = std::make_unique<TelechargementsAudioProvider>(*m_service);
    }

    // Opens a started but not yet loaded state; callers wait with pret() or on the status. With
    // null `langues` it opens on French.
    std::unique_ptr<EtatTelechargementsAudio> ouvrir(LanguesBibliqueProvider *langues)
    {
        auto etat = std::make_unique<EtatTelechargementsAudio>(m_depotBible.get(), langues, m_telechargements.get());
        // The tester checks the model's consistency at each change and reports a breach as a test
        // failure. It is attached before demarrer() so that the first filling is checked too, and
        // kept in m_testeurs because a local one would stop checking on return.
        m_testeurs.push_back(std::make_unique<QAbstractItemModelTester>(
            etat->livres(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        etat->demarrer();
        return etat;
    }

    static bool pret(EtatTelechargementsAudio &etat)
    {
        // Runs the event loop while waiting, which the asynchronous reading needs. It gives false
        // after 5 seconds, and a state that has failed also waits that long, so tests expecting a
        // failure look at the status themselves.
        return QTest::qWaitFor([&etat] { return etat.etat()->statut() == EtatChargement::Statut::Pret; }, 5000);
    }

    QString fichier(const QString &langue, const QString &livre, int chapitre) const
    {
        // For example "fr", "ps", 2 gives audio/fr/ps/2.opus in the installation's data folder.
        return m_env->dataFile(QStringLiteral("audio/%1/%2/%3.opus").arg(langue, livre).arg(chapitre));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the test functions, which could not download
        // anything without the server.
        QVERIFY2(m_contenu.demarrer(), qPrintable(m_contenu.erreurs()));
        // The same books and chapter counts as the fixture Bible, six files in all. Only the first
        // pair names its type; the braced ones after it take that type.
        for (const auto &[livre, chapitres] : {std::pair{"gn", 1}, {"ps", 2}, {"jo", 2}, {"ap", 1}}) {
            for (int chapitre = 1; chapitre <= chapitres; ++chapitre)
                QVERIFY(ecrire(
                    m_contenu.chemin(QStringLiteral("audio/fr/%1/%2.opus").arg(QLatin1String(livre)).arg(chapitre)),
                    octets(tailleChapitre + chapitre, 13)));
        }
        // Read only by the tests that give the state the index.
        QVERIFY(!IndexAudio::construire(m_contenu.chemin(QStringLiteral("audio/fr")))
                     .ecrireDans(m_contenu.chemin(QStringLiteral("audio/fr"))));
    }

    void init()
    {
        // The environment and the network manager must exist before monter(), which uses both, and
        // the repository reads the environment's databases.
        m_env = std::make_unique<TestEnvironment>();
        m_reseau = std::make_unique<QNetworkAccessManager>();
        m_depotBible = std::make_unique<DepotBible>(m_env->databases());
        monter(m_contenu.baseUrl());
    }

    void cleanup()
    {
        // Nothing may still be downloading when the stack goes.
        if (m_telechargements)
            QTRY_COMPARE_WITH_TIMEOUT(m_telechargements->nbEnCours(), 0, 10000);
        // The download provider goes before the service it was given, and that service before its
        // HTTP client. The environment goes last, since the databases and the data folder come
        // from it.
        m_testeurs.clear();
        m_telechargements.reset();
        m_service.reset();
        m_http.reset();
        m_langues.reset();
        m_languesService.reset();
        m_depotBible.reset();
        m_reseau.reset();
        m_env.reset();
    }

    // The list and the book selector follow the testament, the search text (trimmed, any
    // letter case) and the chosen book; any of them set offers the reset.
    void filtres_data()
    {
        QTest::addColumn<QString>("testament");
        QTest::addColumn<QString>("livre");
        QTest::addColumn<QString>("recherche");
        // "listes" is what the cards show and "selecteur" what the book selector offers. They
        // differ as soon as a book is chosen.
        QTest::addColumn<QStringList>("listes");
        QTest::addColumn<QStringList>("selecteur");
        QTest::addColumn<bool>("actifs");
        const QStringList tous = liste({"gn", "ps", "jo", "ap"});
        QTest::newRow("aucun filtre") << ""
                                      << ""
                                      << "" << tous << tous << false;
        QTest::newRow("psa en capitales") << ""
                                          << ""
                                          << "PSA" << liste({"ps"}) << liste({"ps"}) << true;
        QTest::newRow("recherche entourée d'espaces") << ""
                                                      << ""
                                                      << "  jean " << liste({"jo"}) << liste({"jo"}) << true;
        // The capital È must match the è of Genèse, so ignoring case has to work beyond ASCII
        // letters.
        QTest::newRow("lettre accentuée") << ""
                                          << ""
                                          << "GENÈ" << liste({"gn"}) << liste({"gn"}) << true;
        // The text is looked for anywhere in the name: Genèse, Psaumes and Apocalypse contain an
        // s, Jean does not.
        QTest::newRow("s partout") << ""
                                   << ""
                                   << "s" << liste({"gn", "ps", "ap"}) << liste({"gn", "ps", "ap"}) << true;
        // Filters add up: "s" alone keeps gn, ps and ap, and the Old Testament then drops ap.
        QTest::newRow("s dans l'Ancien Testament") << "AT"
                                                   << ""
                                                   << "s" << liste({"gn", "ps"}) << liste({"gn", "ps"}) << true;
        QTest::newRow("Nouveau Testament") << "NT"
                                           << ""
                                           << "" << liste({"jo", "ap"}) << liste({"jo", "ap"}) << true;
        // The chosen book narrows the cards but not the selector, which still offers all four
        // books so that another one can be picked.
        QTest::newRow("un livre choisi") << ""
                                         << "jo"
                                         << "" << liste({"jo"}) << tous << true;
        // Both conditions apply to the cards, and no book is both jo and a match for "psa", so
        // none is left. The selector ignores the chosen book and still offers ps.
        QTest::newRow("livre choisi que la recherche exclut") << ""
                                                              << "jo"
                                                              << "psa" << QStringList() << liste({"ps"}) << true;
        QTest::newRow("rien ne correspond") << ""
                                            << ""
                                            << "xyz" << QStringList() << QStringList() << true;
        // An unknown code counts as no filter at all: all books are listed and no reset is
        // offered.
        QTest::newRow("testament inconnu: tous") << "XX"
                                                 << ""
                                                 << "" << tous << tous << false;
    }

    void filtres()
    {
        QFETCH(QString, testament);
        QFETCH(QString, livre);
        QFETCH(QString, recherche);
        QFETCH(QStringList, listes);
        QFETCH(QStringList, selecteur);
        QFETCH(bool, actifs);
        auto etat = ouvrir(nullptr);
        QVERIFY(pret(*etat));
        // Created once the books are loaded, so that it counts only what the filters do and not
        // the first filling.
        QSignalSpy nombre(etat->livres(), &LivresAudioModel::countChanged);
        // The testament comes first because choosing one clears the chosen book.
        etat->choisirTestament(testament);
        etat->choisirLivre(livre);
        etat->setRecherche(recherche);
        // The :: is needed: the fetched column `listes` hides the helper function of the same
        // name.
        QCOMPARE(::listes(*etat->livres()), listes);
        QCOMPARE(abreviations(etat->livresPourSelecteur()), selecteur);
        QCOMPARE(etat->livres()->rowCount(), listes.size());
        // The count signal must come exactly when the number of cards changes. The list starts
        // with 4 books, so a row that expects 4 expects no signal, and the others at least one.
        QCOMPARE(nombre.isEmpty(), listes.size() == 4);
        QCOMPARE(etat->filtresActifs(), actifs);
    }

    // Choosing a testament clears the book chosen before; the reset clears everything at once.
    void testamentPuisRemiseAZero()
    {
        auto etat = ouvrir(nullptr);
        QVERIFY(pret(*etat));
        QSignalSpy filtres(etat.get(), &EtatTelechargementsAudio::filtresChanged);
        etat->choisirLivre(QStringLiteral("jo"));
        QCOMPARE(etat->nomLivreFiltre(), QStringLiteral("Jean"));
        etat->choisirTestament(QStringLiteral("AT"));
        QCOMPARE(etat->livreFiltre(), QString());
        // Had jo stayed chosen, the list would be empty, as Jean is in the New Testament.
        QCOMPARE(::listes(*etat->livres()), liste({"gn", "ps"}));
        etat->setRecherche(QStringLiteral("psa"));
        QVERIFY(etat->filtresActifs());
        // Drops the signals of the earlier choices, so that the reset of testament and search
        // together is seen to send just one.
        filtres.clear();
        etat->resetFiltres();
        QCOMPARE(filtres.size(), 1);
        QVERIFY(!etat->filtresActifs());
        QCOMPARE(etat->testament(), QString());
        QCOMPARE(etat->recherche(), QString());
        QCOMPARE(::listes(*etat->livres()), liste({"gn", "ps", "jo", "ap"}));
        // With nothing left to clear, a second reset stays silent and the count remains 1.
        etat->resetFiltres();
        QCOMPARE(filtres.size(), 1);
    }

    // Another language: filters and search cleared, its own chapter files counted; the same
    // language again changes nothing.
    void changerDeLangue()
    {
        // The two languages get different files, two chapters of jo in French and one of ap in
        // English, so the counts show which folder was read. Only presence counts, so one byte is
        // enough.
        QVERIFY(ecrire(fichier(QStringLiteral("fr"), QStringLiteral("jo"), 1), "x"));
        QVERIFY(ecrire(fichier(QStringLiteral("fr"), QStringLiteral("jo"), 2), "x"));
        QVERIFY(ecrire(fichier(QStringLiteral("en"), QStringLiteral("ap"), 1), "x"));
        auto etat = ouvrir(nullptr);
        QVERIFY(pret(*etat));
        QCOMPARE(etat->telecharges().value(QStringLiteral("jo")), 2);
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("jo"))->telecharges, 2);
        etat->choisirTestament(QStringLiteral("NT"));
        etat->choisirLivre(QStringLiteral("ap"));
        etat->setRecherche(QStringLiteral("apo"));

        QSignalSpy langue(etat.get(), &EtatTelechargementsAudio::langueChanged);
        etat->changerLangue(QStringLiteral("en"));
        QCOMPARE(langue.size(), 1);
        QCOMPARE(etat->codeLangue(), QStringLiteral("en"));
        QVERIFY(!etat->filtresActifs());
        // Checked before the event loop turns: the change itself empties the list and goes back to
        // loading, so the French counts do not stay under the new language.
        QCOMPARE(etat->etat()->statut(), EtatChargement::Statut::Chargement);
        QCOMPARE(etat->livres()->rowCount(), 0);
        QTRY_COMPARE(etat->etat()->statut(), EtatChargement::Statut::Pret);
        QCOMPARE(::listes(*etat->livres()), liste({"gn", "ps", "jo", "ap"}));
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("jo"))->telecharges, 0);
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("ap"))->telecharges, 1);

        etat->changerLangue(QStringLiteral("en"));
        QCOMPARE(langue.size(), 1);
        // A reload would have set the status to loading within the call, as above, so finding it
        // still ready shows that none began.
        QCOMPARE(etat->etat()->statut(), EtatChargement::Statut::Pret);
    }

    // A language whose Bible cannot be read fails with the reader's message and a retry.
    void langueIllisible()
    {
        auto etat = ouvrir(nullptr);
        QVERIFY(pret(*etat));
        etat->changerLangue(QStringLiteral("zz"));
        QTRY_COMPARE(etat->etat()->statut(), EtatChargement::Statut::Echec);
        QVERIFY(!etat->etat()->message().isEmpty());
        // The French books loaded before must not stay on show beside the error.
        QCOMPARE(etat->livres()->rowCount(), 0);
    }

    // With no installed language at all, the screen still opens on French.
    void sansLangueInstallee()
    {
        // The deletion runs asynchronously and is waited for, because the refresh below must read
        // a table that is already empty.
        auto db = AttenteSynchrone::attendre(m_env->databases().appDb());
        db->run([](SqliteConnection &connexion) {
              connexion.execute(QStringLiteral("DELETE FROM langues_installees"));
          }).waitForFinished();
        m_languesService = std::make_unique<LanguesBibliqueService>(m_env->databases(), *m_http);
        m_langues = std::make_unique<LanguesBibliqueProvider>(*m_languesService);
        AttenteSynchrone::attendre(m_langues->rafraichir());
        QVERIFY(m_langues->languesInstallees().isEmpty());

        auto etat = ouvrir(m_langues.get());
        // The language is known as soon as the state opens, before its books are read.
        QCOMPARE(etat->codeLangue(), QStringLiteral("fr"));
        QCOMPARE(etat->langue().label, QStringLiteral("FR"));
        QCOMPARE(etat->langue().nom, QStringLiteral("Français"));
        QTRY_COMPARE(etat->etat()->statut(), EtatChargement::Statut::Pret);
        // The French Bible itself is still in place; only the table of installed languages was
        // emptied.
        QCOMPARE(etat->livres()->rowCount(), 4);
    }

    // Otherwise it opens on the first installed language, read once.
    void premiereLangueInstallee()
    {
        m_languesService = std::make_unique<LanguesBibliqueService>(m_env->databases(), *m_http);
        m_langues = std::make_unique<LanguesBibliqueProvider>(*m_languesService);
        AttenteSynchrone::attendre(m_langues->rafraichir());
        const LangueBibleInfo premiere = m_langues->languesInstallees().constFirst();
        // Were the first language French, this test could not tell it from the fallback used when
        // none is installed.
        QVERIFY(premiere.code != QLatin1String("fr"));
        auto etat = ouvrir(m_langues.get());
        QCOMPARE(etat->langue(), premiere);
        QTRY_COMPARE(etat->etat()->statut(), EtatChargement::Statut::Pret);
        etat->changerLangue(QStringLiteral("fr"));
        QCOMPARE(etat->langue().nom, QStringLiteral("Français"));
        QVERIFY(pret(*etat));
    }

    // A book downloaded from the content server: the card's chapter and progress move, then
    // the count of its chapters on the device.
    void telechargementAvecProgression()
    {
        // These few bytes are not the served chapter 1, but a file that is present is taken as
        // downloaded whatever its size.
        QVERIFY(ecrire(fichier(QStringLiteral("fr"), QStringLiteral("ps"), 1), "deja la"));
        auto etat = ouvrir(nullptr);
        QVERIFY(pret(*etat));
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("ps"))->telecharges, 1);
        QList<QPair<int, double>> etapes;
        // Keeps the chapter and fraction of each change while the book downloads. The change that
        // ends the download is left out, so the last entry is the last progress shown.
        connect(etat->livres(), &QAbstractItemModel::dataChanged, this, [&] {
            const LigneLivreAudio *ps = ligne(*etat->livres(), QStringLiteral("ps"));
            if (ps->enCours)
                etapes.append({ps->chapitreCourant, ps->progressionChapitre});
        });
        etat->telecharger(QStringLiteral("ps"));
        QVERIFY(ligne(*etat->livres(), QStringLiteral("ps"))->enCours);
        // Chapter 0 means that the download has been accepted but no chapter has begun.
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("ps"))->chapitreCourant, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!ligne(*etat->livres(), QStringLiteral("ps"))->enCours, 10000);
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("ps"))->telecharges, 2);
        QCOMPARE(etat->telecharges().value(QStringLiteral("ps")), 2);
        // Chapter 1 was there: reported whole at once; chapter 2 reaches its end.
        QCOMPARE(etapes.value(0), (QPair<int, double>(0, 0.0)));
        QVERIFY(etapes.contains(QPair<int, double>(1, 1.0)));
        QCOMPARE(etapes.last(), (QPair<int, double>(2, 1.0)));
        // The size shows that chapter 2 came whole from the server: 262146 bytes.
        QCOMPARE(QFileInfo(fichier(QStringLiteral("fr"), QStringLiteral("ps"), 2)).size(), tailleChapitre + 2);
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("gn"))->telecharges, 0);
    }

    // With the server's index, a book shows the bytes of its chapters not on the device; while
    // it downloads, what is still to come; once whole, nothing; once deleted, all again.
    void octetsRestants()
    {
        QVERIFY(ecrire(fichier(QStringLiteral("fr"), QStringLiteral("ps"), 1), "deja la"));
        IndexAudioProvider index(*m_http, 2s);
        // Built by hand instead of with ouvrir(), because the index must be set before demarrer().
        // The index is declared first so that it outlives the state pointing to it.
        auto etat = std::make_unique<EtatTelechargementsAudio>(m_depotBible.get(), nullptr, m_telechargements.get());
        etat->setIndexAudio(&index);
        QSignalSpy lu(etat.get(), &EtatTelechargementsAudio::indexAudioLu);
        etat->demarrer();
        QVERIFY(lu.wait());
        const auto reste = [&etat](const char *livre) {
            return ligne(*etat->livres(), QString::fromLatin1(livre))->resteAudio;
        };
        // Chapter 1 of ps is on the device, so only chapter 2 remains, 262146 bytes. Both chapters
        // of jo are missing: 262145 + 262146 = 524291.
        QCOMPARE(reste("ps"), double(tailleChapitre + 2));
        QCOMPARE(reste("jo"), double(2 * tailleChapitre + 3));
        QCOMPARE(reste("gn"), double(tailleChapitre + 1));

        // Each step of the download: chapter 2's bytes not yet received.
        QList<QPair<double, double>> etapes;
        connect(etat->livres(), &QAbstractItemModel::dataChanged, this, [&] {
            const LigneLivreAudio *ps = ligne(*etat->livres(), QStringLiteral("ps"));
            // Before chapter 2 begins, all of it remains, since chapter 1 adds nothing. With half
            // of chapter 2 received, the expected rest is 0.5 × 262146 = 131073 bytes.
            if (ps->enCours)
                etapes.append({ps->resteAudio, ps->chapitreCourant < 2 ? 1.0 : 1.0 - ps->progressionChapitre});
        });
        QSignalSpy relus(etat.get(), &EtatTelechargementsAudio::presentsRelus);
        etat->telecharger(QStringLiteral("ps"));
        QVERIFY(relus.wait(10000));
        QVERIFY(!etapes.isEmpty());
        for (const auto &[affiche, partRestante] : std::as_const(etapes))
            QCOMPARE(affiche, partRestante * double(tailleChapitre + 2));
        QCOMPARE(etapes.last().first, 0.0);
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("ps"))->telecharges, 2);
        QCOMPARE(reste("ps"), 0.0);

        QSignalSpy supprime(etat.get(), &EtatTelechargementsAudio::livreSupprime);
        etat->supprimer(QStringLiteral("ps"));
        QVERIFY(!supprime.isEmpty() || supprime.wait());
        QCOMPARE(reste("ps"), double(2 * tailleChapitre + 3));
    }

    // Cancelled while chapter 1 downloads: chapter 1 ends, chapter 2 is not attempted.
    void annulation()
    {
        auto etat = ouvrir(nullptr);
        QVERIFY(pret(*etat));
        bool annule = false;
        connect(etat->livres(), &QAbstractItemModel::dataChanged, this, [&] {
            const LigneLivreAudio *jo = ligne(*etat->livres(), QStringLiteral("jo"));
            // Cancels once, at the first change showing chapter 1 under way. The flag is set
            // before the call so that a change raised by the cancelling itself does not cancel
            // again.
            if (!annule && jo->enCours && jo->chapitreCourant == 1) {
                annule = true;
                etat->annuler(QStringLiteral("jo"));
            }
        });
        etat->telecharger(QStringLiteral("jo"));
        QTRY_VERIFY_WITH_TIMEOUT(!ligne(*etat->livres(), QStringLiteral("jo"))->enCours, 10000);
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("jo"))->telecharges, 1);
        QVERIFY(QFile::exists(fichier(QStringLiteral("fr"), QStringLiteral("jo"), 1)));
        QVERIFY(!QFile::exists(fichier(QStringLiteral("fr"), QStringLiteral("jo"), 2)));
        // Downloading again fetches what is missing.
        etat->telecharger(QStringLiteral("jo"));
        QTRY_COMPARE_WITH_TIMEOUT(ligne(*etat->livres(), QStringLiteral("jo"))->telecharges, 2, 10000);
    }

    void suppression()
    {
        QVERIFY(ecrire(fichier(QStringLiteral("fr"), QStringLiteral("jo"), 1), "x"));
        QVERIFY(ecrire(fichier(QStringLiteral("fr"), QStringLiteral("jo"), 2), "x"));
        // Another book's file, to check that deleting jo leaves it alone.
        QVERIFY(ecrire(fichier(QStringLiteral("fr"), QStringLiteral("ap"), 1), "x"));
        auto etat = ouvrir(nullptr);
        QVERIFY(pret(*etat));
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("jo"))->telecharges, 2);
        QSignalSpy supprime(etat.get(), &EtatTelechargementsAudio::livreSupprime);
        etat->supprimer(QStringLiteral("jo"));
        // The files may all be gone before the call returns: then the signal has come already.
        QVERIFY(!supprime.isEmpty() || supprime.wait());
        QCOMPARE(ligne(*etat->livres(), QStringLiteral("jo"))->telecharges, 0);
        QVERIFY(!QFile::exists(fichier(QStringLiteral("fr"), QStringLiteral("jo"), 1)));
        QVERIFY(!QFile::exists(fichier(QStringLiteral("fr"), QStringLiteral("jo"), 2)));
        QVERIFY(QFile::exists(fichier(QStringLiteral("fr"), QStringLiteral("ap"), 1)));
        // Counted again from the files, as when the screen opens anew.
        auto autre = ouvrir(nullptr);
        QVERIFY(pret(*autre));
        QCOMPARE(ligne(*autre->livres(), QStringLiteral("jo"))->telecharges, 0);
        QCOMPARE(ligne(*autre->livres(), QStringLiteral("ap"))->telecharges, 1);
    }

    // A download outlives the screen that started it: a new screen shows it running, and
    // another language's book of the same abbreviation is not shown as downloading; its end
    // is counted in its own language.
    void telechargementQuiSurvitALEcran()
    {
        ServeurHttpBrut lent;
        QVERIFY(lent.demarrer());
        const QByteArray corps = octets(3000, 13);
        // The header announces all 3000 bytes while the body comes in three pieces of 1000, so a
        // partial fraction can be observed.
        lent.jouer({{ServeurHttpBrut::entetes(200, "audio/ogg", corps.size()) + corps.left(1000), 0},
                    {corps.mid(1000, 1000), 150},
                    {corps.mid(2000), 150}});
        // Replaces the stack that init() built on the content server, before a state takes a
        // pointer to it.
        monter(lent.url(QString()));

        auto premier = ouvrir(nullptr);
        QVERIFY(pret(*premier));
        premier->telecharger(QStringLiteral("jo"));
        // The state goes while the download runs; m_telechargements, owned by the test, keeps it
        // going.
        premier.reset();

        auto second = ouvrir(nullptr);
        QVERIFY(pret(*second));
        QVERIFY(ligne(*second->livres(), QStringLiteral("jo"))->enCours);
        // The stream trickles: the card follows each block of the chapter.
        QList<double> fractions;
        connect(second->livres(), &QAbstractItemModel::dataChanged, this, [&] {
            // The row may be missing here, unlike in the other tests: changing language below
            // empties the list while this connection is still active.
            if (const LigneLivreAudio *jo = ligne(*second->livres(), QStringLiteral("jo")); jo && jo->enCours)
                fractions.append(jo->progressionChapitre);
        });
        // Written as the same division as the progress, bytes received over bytes announced,
        // because contains() compares the doubles exactly.
        QTRY_VERIFY_WITH_TIMEOUT(fractions.contains(2000.0 / 3000.0), 5000);
        second->changerLangue(QStringLiteral("en"));
        QTRY_COMPARE(second->etat()->statut(), EtatChargement::Statut::Pret);
        QVERIFY(!ligne(*second->livres(), QStringLiteral("jo"))->enCours);
        // Also keeps the local server alive until the last request is answered.
        QTRY_COMPARE_WITH_TIMEOUT(m_telechargements->nbEnCours(), 0, 10000);
        QCOMPARE(ligne(*second->livres(), QStringLiteral("jo"))->telecharges, 0);
        // Each of the two chapters, then its verse timings.
        QCOMPARE(lent.requetes().size(), 4);

        second->changerLangue(QStringLiteral("fr"));
        QTRY_COMPARE(second->etat()->statut(), EtatChargement::Statut::Pret);
        // The chapters that ended while English was shown are found when French is loaded again.
        QCOMPARE(ligne(*second->livres(), QStringLiteral("jo"))->telecharges, 2);
    }

private:
    // The only member kept for the whole run; the others are made anew for each test.
    ContenuServi m_contenu;
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QNetworkAccessManager> m_reseau;
    std::unique_ptr<DepotBible> m_depotBible;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<TelechargementAudioService> m_service;
    std::unique_ptr<TelechargementsAudioProvider> m_telechargements;
    std::unique_ptr<LanguesBibliqueService> m_languesService;
    std::unique_ptr<LanguesBibliqueProvider> m_langues;
    // A list, because some tests open two states.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testeurs;
};

QTEST_MAIN(TstEtatTelechargementsAudio)
#include "tst_etattelechargementsaudio.moc"
