// The word-search state against the fixture Bible in real SQLCipher files: debounce, the
// answers it keeps or drops, filters, pages, emphasis and opening a result.
// "lumière" occurs in 41 verses: Genèse 10, Psaumes 11 (Old Testament 21), Jean 15,
// Apocalypse 5 (New Testament 20).
#include "FixtureBible.h"
#include "TestEnvironment.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/database/DatabaseHelper.h"
#include "data/repositories/BibleRepository.h"
#include "providers/BibleProvider.h"
#include "providers/Depots.h"
#include "providers/EtatRecherche.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString lumiere = QStringLiteral("lumière");

// Pieces as one text, emphasised ones between brackets: "[Dieu] dit".
QString rendu(const QList<MorceauTexte> &morceaux)
{
    QString texte;
    for (const MorceauTexte &morceau : morceaux)
        texte += morceau.surligne ? QLatin1Char('[') + morceau.texte + QLatin1Char(']') : morceau.texte;
    return texte;
}

QStringList noms(const QVariantList &livres)
{
    QStringList resultat;
    for (const QVariant &livre : livres)
        resultat.append(livre.value<Livre>().nom);
    return resultat;
}
} // namespace

// An installation with its stores, its reading state with the books loaded, and a search
// state on them.
struct Banc
{
    TestEnvironment env;
    DepotBible depotBible{env.databases()};
    DepotPreferences depotPreferences{env.preferences()};
    std::unique_ptr<BibleProvider> bible;
    std::unique_ptr<EtatRecherche> etat;

    explicit Banc(bool initialiser = true)
    {
        bible = std::make_unique<BibleProvider>(env.databases(), env.preferences());
        if (initialiser)
            AttenteSynchrone::attendre(bible->initAsync());
        etat = std::make_unique<EtatRecherche>(*bible, depotBible, &depotPreferences);
    }

    // Runs `action`, then waits for the answer that lands (or for the start state after an
    // empty text). An answer may land before `action` returns.
    template<typename Action>
    void repondre(Action action)
    {
        QSignalSpy reponses(etat.get(), &EtatRecherche::resultatsChanged);
        action();
        QVERIFY(!reponses.isEmpty() || reponses.wait(5000));
    }

    // Types `texte` and waits for its answer, page 1.
    void chercher(const QString &texte)
    {
        repondre([&] { etat->setTexte(texte); });
        QCOMPARE(etat->dernierTerme(), texte.trimmed());
    }

    // Holds the database's thread until the returned gate is opened, so that the searches
    // asked for meanwhile are still running when the test acts.
    std::shared_ptr<QSemaphore> retenirBase()
    {
        auto porte = std::make_shared<QSemaphore>();
        auto db = AttenteSynchrone::attendre(env.databases().bibleDb(QStringLiteral("fr")));
        auto tenue = db->run([porte](SqliteConnection &) {
            porte->acquire();
            return true;
        });
        Q_UNUSED(tenue);
        return porte;
    }
};

class TestEtatRecherche : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saisieRapideUneSeuleRecherche()
    {
        Banc banc;
        QSignalSpy lancees(banc.etat.get(), &EtatRecherche::rechercheLancee);
        for (const QString &saisie :
             {QStringLiteral("l"), QStringLiteral("lu"), QStringLiteral("lum"), QStringLiteral("lumi"), lumiere}) {
            banc.etat->setTexte(saisie);
            QCoreApplication::processEvents();
        }
        QVERIFY(lancees.isEmpty());
        QVERIFY(banc.etat->saisieEnAttente());
        banc.repondre([] {});

        QCOMPARE(lancees.size(), 1);
        QCOMPARE(lancees.at(0).at(0).toString(), lumiere);
        QCOMPARE(lancees.at(0).at(1).toInt(), 1);
        QVERIFY(!banc.etat->saisieEnAttente());
        QVERIFY(!banc.etat->enCours());
        QCOMPARE(banc.etat->dernierTerme(), lumiere);
        QCOMPARE(banc.etat->total(), 41);
        QCOMPARE(banc.etat->nbPages(), 3);
        QCOMPARE(banc.etat->resultats().size(), 20);
        // Canonical order: Genèse first, whatever the rows' order in the file.
        const LigneResultat &premiere = banc.etat->resultats().constFirst();
        QCOMPARE(premiere.livreNom, QStringLiteral("Genèse"));
        QCOMPARE(premiere.chapitre, 1);
        QCOMPARE(premiere.verset, 1);
        QVERIFY(premiere.limiteLignes);
        const QVariantList morceaux = premiere.morceaux;
        QCOMPARE(morceaux.size(), 3);
        QCOMPARE(morceaux.at(1).toMap().value(QStringLiteral("texte")).toString(), lumiere);
        QVERIFY(morceaux.at(1).toMap().value(QStringLiteral("surligne")).toBool());
    }

    void texteVideRameneAuDepart_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::newRow("espaces seuls") << QStringLiteral("   ");
        QTest::newRow("champ vidé") << QString();
    }

    void texteVideRameneAuDepart()
    {
        QFETCH(QString, texte);
        Banc banc;
        banc.chercher(lumiere);
        QSignalSpy lancees(banc.etat.get(), &EtatRecherche::rechercheLancee);
        banc.repondre([&] {
            if (texte.isEmpty())
                banc.etat->effacer();
            else
                banc.etat->setTexte(texte);
            QVERIFY(banc.etat->saisieEnAttente());
        });

        QVERIFY(lancees.isEmpty());
        QVERIFY(banc.etat->dernierTerme().isEmpty());
        QVERIFY(banc.etat->resultats().isEmpty());
        QCOMPARE(banc.etat->total(), 0);
        QCOMPARE(banc.etat->nbPages(), 0);
        QVERIFY(!banc.etat->enCours());
    }

    // The field is emptied while its search runs: the old answer, whenever it lands, is dropped.
    void viderPendantLaRecherche()
    {
        Banc banc;
        QSignalSpy ecartees(banc.etat.get(), &EtatRecherche::reponseEcartee);
        QSignalSpy reponses(banc.etat.get(), &EtatRecherche::resultatsChanged);
        const auto porte = banc.retenirBase();
        banc.etat->setTexte(lumiere);
        banc.etat->rechercher(1);
        QVERIFY(banc.etat->enCours());
        banc.etat->effacer();
        porte->release();

        QTRY_COMPARE_WITH_TIMEOUT(ecartees.size(), 1, 5000);
        QCOMPARE(ecartees.at(0).at(0).toString(), lumiere);
        QTRY_VERIFY_WITH_TIMEOUT(!banc.etat->saisieEnAttente(), 5000);
        QVERIFY(!banc.etat->enCours());
        QVERIFY(banc.etat->dernierTerme().isEmpty());
        QVERIFY(banc.etat->resultats().isEmpty());
        QCOMPARE(reponses.size(), 1); // the start state only
    }

    // An answer for an older text never replaces the results; the newer text's answer lands.
    void reponsePerimeeEcartee()
    {
        Banc banc;
        QSignalSpy ecartees(banc.etat.get(), &EtatRecherche::reponseEcartee);
        QSignalSpy reponses(banc.etat.get(), &EtatRecherche::resultatsChanged);
        const auto porte = banc.retenirBase();
        banc.etat->setTexte(lumiere);
        banc.etat->rechercher(1);
        banc.etat->setTexte(QStringLiteral("Dieu"));
        porte->release();
        QVERIFY(ecartees.wait(5000));
        QVERIFY(reponses.isEmpty());
        QVERIFY(banc.etat->dernierTerme().isEmpty());
        QVERIFY(banc.etat->enCours()); // the new text is still to be searched

        QVERIFY(reponses.wait(5000));
        QCOMPARE(banc.etat->dernierTerme(), QStringLiteral("Dieu"));
        QCOMPARE(banc.etat->total(), 1);
        QVERIFY(!banc.etat->enCours());
    }

    // Two searches of the same text both land, in the order they complete.
    void memeTexteDeuxReponses()
    {
        Banc banc;
        banc.chercher(lumiere);
        QSignalSpy reponses(banc.etat.get(), &EtatRecherche::resultatsChanged);
        const auto porte = banc.retenirBase();
        banc.etat->rechercher(3);
        banc.etat->rechercher(2);
        porte->release();
        QTRY_COMPARE_WITH_TIMEOUT(reponses.size(), 2, 5000);
        QCOMPARE(banc.etat->pageCourante(), 2);
        QCOMPARE(banc.etat->resultats().size(), 20);
    }

    void pages_data()
    {
        QTest::addColumn<QString>("testament");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("nbPages");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<bool>("precedente");
        QTest::addColumn<bool>("suivante");
        QTest::newRow("20: une page") << QStringLiteral("NT") << 1 << 20 << 1 << 20 << false << false;
        QTest::newRow("21: page 1 / 2") << QStringLiteral("AT") << 1 << 21 << 2 << 20 << false << true;
        QTest::newRow("21: page 2 / 2") << QStringLiteral("AT") << 2 << 21 << 2 << 1 << true << false;
        QTest::newRow("41: page 2 / 3") << QString() << 2 << 41 << 3 << 20 << true << true;
        QTest::newRow("41: page 3 / 3") << QString() << 3 << 41 << 3 << 1 << true << false;
    }

    void pages()
    {
        QFETCH(QString, testament);
        QFETCH(int, page);
        Banc banc;
        banc.etat->choisirTestament(testament);
        banc.chercher(lumiere);
        for (int p = 1; p < page; ++p)
            banc.repondre([&] { banc.etat->pageSuivante(); });
        QTEST(banc.etat->total(), "total");
        QTEST(banc.etat->nbPages(), "nbPages");
        QCOMPARE(banc.etat->pageCourante(), page);
        QTEST(int(banc.etat->resultats().size()), "lignes");
        QTEST(banc.etat->aPagePrecedente(), "precedente");
        QTEST(banc.etat->aPageSuivante(), "suivante");
    }

    void filtres()
    {
        Banc banc;
        const QStringList tous{QStringLiteral("Genèse"), QStringLiteral("Psaumes"), QStringLiteral("Jean"),
                               QStringLiteral("Apocalypse")};
        QCOMPARE(noms(banc.etat->livresFiltre()), tous);
        // Without a text, a filter searches nothing.
        QSignalSpy lancees(banc.etat.get(), &EtatRecherche::rechercheLancee);
        banc.etat->choisirLivre(FixtureBible::idPsaumes);
        QVERIFY(lancees.isEmpty());
        QCOMPARE(banc.etat->livreId(), std::optional<int>(FixtureBible::idPsaumes));

        banc.chercher(lumiere);
        QCOMPARE(banc.etat->total(), 11);
        banc.etat->pageSuivante(); // one page only: nothing to do
        QCOMPARE(lancees.size(), 1);

        // A book of the Old Testament, then the New Testament: the book goes back to all, page 1 is searched at once.
        banc.repondre([&] { banc.etat->choisirLivre(FixtureBible::idGenese); });
        QCOMPARE(lancees.size(), 2);
        QCOMPARE(banc.etat->total(), 10);
        banc.repondre([&] { banc.etat->choisirTestament(QStringLiteral("NT")); });
        QCOMPARE(lancees.size(), 3);
        QCOMPARE(lancees.at(2).at(1).toInt(), 1);
        QVERIFY(!banc.etat->livreId());
        QCOMPARE(noms(banc.etat->livresFiltre()), (QStringList{QStringLiteral("Jean"), QStringLiteral("Apocalypse")}));
        QCOMPARE(banc.etat->total(), 20);
        QCOMPARE(banc.etat->pageCourante(), 1);

        banc.repondre([&] { banc.etat->choisirLivre(QVariant()); });
        QVERIFY(!banc.etat->livreId());
        banc.repondre([&] { banc.etat->choisirTestament(QString()); });
        QCOMPARE(noms(banc.etat->livresFiltre()), tous);
        QCOMPARE(banc.etat->total(), 41);
    }

    void aucunResultat()
    {
        Banc banc;
        banc.chercher(QStringLiteral("  introuvable  "));
        QCOMPARE(banc.etat->dernierTerme(), QStringLiteral("introuvable"));
        QCOMPARE(banc.etat->total(), 0);
        QCOMPARE(banc.etat->nbPages(), 0);
        QVERIFY(banc.etat->resultats().isEmpty());
        QVERIFY(!banc.etat->aPagePrecedente());
        QVERIFY(!banc.etat->aPageSuivante());
    }

    // A search that fails ends the busy state and says so, instead of spinning for ever.
    void echecTermineLaRecherche()
    {
        Banc banc(false);
        const QString asset = banc.env.assetFile(QStringLiteral("fr"));
        QVERIFY(QFile::rename(asset, asset + QStringLiteral(".absent")));
        QSignalSpy echecs(banc.etat.get(), &EtatRecherche::echec);
        banc.etat->setTexte(lumiere);
        QVERIFY(echecs.wait(5000));
        QVERIFY(!banc.etat->enCours());
        QVERIFY(!echecs.at(0).at(0).toString().isEmpty());
        QVERIFY(banc.etat->dernierTerme().isEmpty());
        // The failure stays on screen, in the reader's words, with its retry.
        QCOMPARE(banc.etat->etat()->statut(), EtatChargement::Statut::Echec);
        QCOMPARE(banc.etat->etat()->message(), echecs.at(0).at(0).toString());
        QVERIFY(!banc.etat->etat()->message().contains(QStringLiteral("bible_fr")));

        QVERIFY(QFile::rename(asset + QStringLiteral(".absent"), asset));
        banc.repondre([&] { banc.etat->etat()->reessayer(); });
        QCOMPARE(banc.etat->etat()->statut(), EtatChargement::Statut::Pret);
        QCOMPARE(banc.etat->dernierTerme(), lumiere);
    }

    void texteSurligne_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("terme");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("chaque casse") << QStringLiteral("Dieu dit : que dieu soit loué, Dieu.")
                                      << QStringLiteral("DIEU")
                                      << QStringLiteral("[Dieu] dit : que [dieu] soit loué, [Dieu].");
        QTest::newRow("accent dans les deux casses")
            << QStringLiteral("la LUMIÈRE et la lumière") << QStringLiteral("Lumière")
            << QStringLiteral("la [LUMIÈRE] et la [lumière]");
        QTest::newRow("accents non repliés") << QStringLiteral("que la lumière soit") << QStringLiteral("lumiere")
                                             << QStringLiteral("que la lumière soit");
        QTest::newRow("jokers sans occurrence") << QStringLiteral("que la lumière soit") << QStringLiteral("lumi_re")
                                                << QStringLiteral("que la lumière soit");
        QTest::newRow("pourcent littéral") << QStringLiteral("Une foi 100% sincère.") << QStringLiteral("100%")
                                           << QStringLiteral("Une foi [100%] sincère.");
        QTest::newRow("terme vide") << QStringLiteral("Au commencement") << QStringLiteral("  ")
                                    << QStringLiteral("Au commencement");
        QTest::newRow("sans chevauchement")
            << QStringLiteral("aaaaa") << QStringLiteral("aa") << QStringLiteral("[aa][aa]a");
        QTest::newRow("texte entier") << QStringLiteral("Amen") << QStringLiteral("amen") << QStringLiteral("[Amen]");
        // Apostrophes match each other; the pieces keep the apostrophe as printed.
        QTest::newRow("’ imprimée, ' tapée") << QStringLiteral("Don’t fear: don’t.") << QStringLiteral("don't")
                                             << QStringLiteral("[Don’t] fear: [don’t].");
        QTest::newRow("' imprimée, ’ tapée") << QStringLiteral("l'Éternel et qu'il") << QStringLiteral("qu’il")
                                             << QStringLiteral("l'Éternel et [qu'il]");
        QTest::newRow("ʼ et ‘") << QStringLiteral("Ghomalaʼ, ‘a’") << QStringLiteral("‘")
                                << QStringLiteral("Ghomala[ʼ], [‘]a[’]");
        QTest::newRow("apostrophe absente")
            << QStringLiteral("dont fear") << QStringLiteral("don't") << QStringLiteral("dont fear");
        // Lower-casing "İ" gives two code units: positions come from the text itself.
        QTest::newRow("minuscule plus longue")
            << QStringLiteral("İİ Dieu parle") << QStringLiteral("dieu") << QStringLiteral("İİ [Dieu] parle");
    }

    void texteSurligne()
    {
        QFETCH(QString, texte);
        QFETCH(QString, terme);
        QFETCH(QString, attendu);
        const QList<MorceauTexte> morceaux = EtatRecherche::texteSurligne(texte, terme);
        QTEST(rendu(morceaux), "attendu");
        // The pieces put back together give the text, and no piece is empty.
        QString recolle;
        for (const MorceauTexte &morceau : morceaux) {
            QVERIFY(!morceau.texte.isEmpty() || texte.isEmpty());
            recolle += morceau.texte;
        }
        QCOMPARE(recolle, texte);
        // No occurrence: one plain piece, shown without a line limit.
        if (!attendu.contains(QLatin1Char('[')))
            QCOMPARE(morceaux, (QList<MorceauTexte>{{texte, false}}));
    }

    // Accents ignored: the emphasis covers the printed letters and their marks.
    void texteSurligneSansAccents_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("terme");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("accent imprimé") << QStringLiteral("L’Éternel dit : éternel") << QStringLiteral("l'eternel")
                                        << QStringLiteral("[L’Éternel] dit : éternel");
        QTest::newRow("accent tapé") << QStringLiteral("un Eternel") << QStringLiteral("éternel")
                                     << QStringLiteral("un [Eternel]");
        QTest::newRow("marques combinées")
            << QStringLiteral("Nyàmbɛ̂ à") << QStringLiteral("nyambɛ") << QStringLiteral("[Nyàmbɛ̂] à");
        QTest::newRow("lettre à part") << QStringLiteral("ɓàɗà") << QStringLiteral("bada") << QStringLiteral("ɓàɗà");
        QTest::newRow("İ avant") << QStringLiteral("İİ Dieu") << QStringLiteral("dieu") << QStringLiteral("İİ [Dieu]");
    }

    void texteSurligneSansAccents()
    {
        QFETCH(QString, texte);
        QFETCH(QString, terme);
        QFETCH(QString, attendu);
        QCOMPARE(rendu(EtatRecherche::texteSurligne(texte, terme, true)), attendu);
    }

    // Off by default; switching it on searches again at once, emphasises the printed word and
    // is remembered for the next search state.
    void ignorerAccents()
    {
        Banc banc;
        banc.etat->setDepotPreferences(&banc.depotPreferences);
        QVERIFY(!banc.etat->ignorerAccents());
        banc.chercher(QStringLiteral("lumiere"));
        QCOMPARE(banc.etat->total(), 0);

        QSignalSpy changements(banc.etat.get(), &EtatRecherche::ignorerAccentsChanged);
        banc.repondre([&] { banc.etat->setIgnorerAccents(true); });
        QCOMPARE(changements.size(), 1);
        QVERIFY(banc.etat->total() >= 41);
        QCOMPARE(banc.etat->dernierTerme(), QStringLiteral("lumiere"));
        QStringList surlignes;
        for (const QVariant &morceau : banc.etat->resultats().at(0).morceaux) {
            if (morceau.toMap().value(QStringLiteral("surligne")).toBool())
                surlignes.append(morceau.toMap().value(QStringLiteral("texte")).toString().toLower());
        }
        QVERIFY(!surlignes.isEmpty());
        QCOMPARE(surlignes, QStringList(surlignes.size(), lumiere));

        QVERIFY(banc.env.preferences().getIgnorerAccents());
        EtatRecherche autre(*banc.bible, banc.depotBible);
        QVERIFY(!autre.ignorerAccents());
        autre.setDepotPreferences(&banc.depotPreferences);
        QVERIFY(autre.ignorerAccents());
    }

    // Asked for by the screen when it is shown: the copy of the current rule is built before any
    // search, and the other rule's once the switch changes.
    void preparerAvantLaPremiereRecherche()
    {
        Banc banc;
        auto db = AttenteSynchrone::attendre(banc.env.databases().bibleDb(QStringLiteral("fr")));
        const auto preparee = [&db](bool ignorerAccents) {
            return db->runBlocking(
                [=](SqliteConnection &c) { return BibleRepository::recherchePreparee(c, ignorerAccents); });
        };
        QVERIFY(!preparee(false));
        QSignalSpy lancees(banc.etat.get(), &EtatRecherche::rechercheLancee);
        banc.etat->preparer();
        QTRY_VERIFY_WITH_TIMEOUT(preparee(false), 5000);
        QVERIFY(!preparee(true));

        banc.etat->setIgnorerAccents(true);
        QTRY_VERIFY_WITH_TIMEOUT(preparee(true), 5000);
        QVERIFY(lancees.isEmpty());
    }

    // An answer asked for before the switch changed is dropped; the switch's own search lands.
    void reponseAvantBasculeEcartee()
    {
        Banc banc;
        banc.chercher(QStringLiteral("lumiere"));
        QSignalSpy ecartees(banc.etat.get(), &EtatRecherche::reponseEcartee);
        auto porte = banc.retenirBase();
        banc.etat->rechercher(1);
        banc.etat->setIgnorerAccents(true);
        porte->release();
        QTRY_COMPARE_WITH_TIMEOUT(ecartees.size(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!banc.etat->enCours(), 5000);
        QVERIFY(banc.etat->total() >= 41);
    }

    void ouvrirResultat()
    {
        Banc banc;
        QVERIFY(!banc.etat->ouvrirResultat(0)); // no results yet
        banc.chercher(lumiere);
        QAbstractItemModelTester testeur(banc.etat->modeleResultats(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!banc.etat->ouvrirResultat(-1));
        QVERIFY(!banc.etat->ouvrirResultat(int(banc.etat->resultats().size())));
        QVERIFY(!banc.bible->livreCourant());
        QVERIFY(banc.bible->etatChapitre()->statut() != EtatChargement::Statut::Chargement);

        const LigneResultat ligne = banc.etat->resultats().at(1);
        QVERIFY(banc.etat->ouvrirResultat(1));
        // Started, not awaited (on a busy machine the database thread may already be done).
        QTRY_VERIFY_WITH_TIMEOUT(banc.bible->etatChapitre()->statut() != EtatChargement::Statut::Chargement &&
                                     banc.bible->livreCourant(),
                                 5000);
        QCOMPARE(banc.bible->livreCourant()->id, ligne.livreId);
        QCOMPARE(banc.bible->chapitreCourant(), ligne.chapitre);
        // Opened at the verse found, which the screen shows and marks.
        QCOMPARE(banc.bible->versetCible(), ligne.verset);
    }

    // A text that names a passage offers it (or says why this Bible cannot open it) beside
    // the word search, which still runs; opening it marks its verses.
    void allerALaReference_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("rangee");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("premier");
        QTest::addColumn<int>("dernier");
        QTest::newRow("verse run") << QStringLiteral("jn 1:3-5") << true << QStringLiteral("Jean 1:3-5") << QString()
                                   << 3 << 5;
        QTest::newRow("English name, whole chapter")
            << QStringLiteral("John 2") << true << QStringLiteral("Jean 2") << QString() << 0 << 0;
        QTest::newRow("one verse") << QStringLiteral("Ps 2.4") << true << QStringLiteral("Psaumes 2:4") << QString()
                                   << 4 << 4;
        QTest::newRow("book this Bible lacks")
            << QStringLiteral("Mt 5, 7") << true << QString()
            << QStringLiteral("Le livre Matthieu n'est pas dans cette Bible.") << 0 << 0;
        QTest::newRow("backwards run") << QStringLiteral("Jean 1:5-2") << true << QString()
                                       << QStringLiteral("La plage 5-2 va à rebours : écrivez 2-5.") << 0 << 0;
        // Words to search, not passages.
        QTest::newRow("a word") << lumiere << false << QString() << QString() << 0 << 0;
        QTest::newRow("a book alone") << QStringLiteral("Jean") << false << QStringLiteral("Jean 1") << QString() << 0
                                      << 0;
    }
    void allerALaReference()
    {
        QFETCH(QString, texte);
        QFETCH(bool, rangee);
        QFETCH(QString, reference);
        QFETCH(QString, message);
        QFETCH(int, premier);
        QFETCH(int, dernier);
        Banc banc;
        QSignalSpy lancees(banc.etat.get(), &EtatRecherche::rechercheLancee);
        banc.chercher(texte);
        QCOMPARE(lancees.size(), 1);
        const EtatAllerA *allerA = banc.etat->allerA();
        QCOMPARE(allerA->ressembleReference(), rangee);
        QCOMPARE(allerA->reference(), reference);
        if (rangee)
            QCOMPARE(allerA->message(), message);
        if (reference.isEmpty()) {
            QVERIFY(!banc.etat->allerA()->ouvrir());
            QVERIFY(!banc.bible->livreCourant());
            return;
        }
        if (!rangee)
            return;
        QVERIFY(banc.etat->allerA()->ouvrir());
        QTRY_VERIFY_WITH_TIMEOUT(
            banc.bible->etatChapitre()->statut() == EtatChargement::Statut::Pret && banc.bible->livreCourant(), 5000);
        QCOMPARE(banc.bible->livreCourant()->nom + QLatin1Char(' ') + QString::number(banc.bible->chapitreCourant()),
                 reference.section(QLatin1Char(':'), 0, 0));
        QCOMPARE(banc.bible->versetCible(), premier);
        QCOMPARE(banc.bible->versetCibleFin(), dernier);
    }

    // The row follows the text at once, before the debounce, so that Enter can open it.
    void referenceAvantLeDelai()
    {
        Banc banc;
        banc.etat->setTexte(QStringLiteral("Genesis 1:2"));
        QVERIFY(banc.etat->saisieEnAttente());
        QCOMPARE(banc.etat->allerA()->reference(), QStringLiteral("Genèse 1:2"));
        banc.etat->effacer();
        QCOMPARE(banc.etat->allerA()->reference(), QString());
        QVERIFY(!banc.etat->allerA()->ressembleReference());
    }
};

QTEST_GUILESS_MAIN(TestEtatRecherche)

#include "tst_etatrecherche.moc"
