// A second Bible beside the first: the rows that align two chapters verse by verse, and the
// state that loads the second chapter from real SQLCipher packs, follows the open chapter,
// remembers the reader's choice and copies both texts.
#include "BibleCanonique.h"
#include "BiblePackWriter.h"
#include "TestEnvironment.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/database/DatabaseHelper.h"
#include "providers/BibleProvider.h"
#include "providers/Depots.h"
#include "providers/EtatComparaison.h"
#include "providers/LignesComparaisonModel.h"
#include "providers/VersetsChapitreModel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr int idJean = 43;
constexpr int idGenese = 1;

QList<Verset> versets(const QList<int> &numeros, const QString &prefixe)
{
    QList<Verset> liste;
    for (int numero : numeros)
        liste.append({numero, prefixe + QString::number(numero)});
    return liste;
}

// The rows as "verse:first|second", a cell the Bible lacks written "-".
QStringList rangees(const LignesComparaisonModel &lignes)
{
    QStringList resultat;
    for (int ligne = 0; ligne < lignes.rowCount(); ++ligne) {
        const QModelIndex index = lignes.index(ligne);
        const bool premier = lignes.data(index, LignesComparaisonModel::DansPremierRole).toBool();
        const bool second = lignes.data(index, LignesComparaisonModel::DansSecondRole).toBool();
        resultat.append(
            QStringLiteral("%1:%2|%3")
                .arg(lignes.data(index, VersetsChapitreModel::VersetRole).toInt())
                .arg(premier ? lignes.data(index, VersetsChapitreModel::TexteRole).toString() : QStringLiteral("-"))
                .arg(second ? lignes.data(index, LignesComparaisonModel::TexteSecondRole).toString()
                            : QStringLiteral("-")));
    }
    return resultat;
}

QString texteEn(int chapitre, int verset, const QString &livre = QStringLiteral("John"))
{
    return BibleCanonique::texteVerset(QStringLiteral("en"), livre, chapitre, verset);
}
} // namespace

// The Bibles of these tests, written once: a French John 3 with verses 1 to 5, an English
// one without verse 2 and with a verse 6 (as two translations number a chapter
// differently), and the New Testament alone in Ghomala'.
class Packs
{
public:
    Packs()
    {
        BibleText francais = BibleCanonique::texte(QStringLiteral("fr"));
        BibleCanonique::remplacerChapitre(francais, QStringLiteral("fr"), idJean, 3, {1, 2, 3, 4, 5});
        BiblePackWriter::ecrire(francais, chemin(QStringLiteral("fr")), TestEnvironment::cle);
        BibleText anglais = BibleCanonique::texte(QStringLiteral("en"));
        BibleCanonique::remplacerChapitre(anglais, QStringLiteral("en"), idJean, 3, {1, 3, 4, 5, 6});
        BiblePackWriter::ecrire(anglais, chemin(QStringLiteral("en")), TestEnvironment::cle);
        BiblePackWriter::ecrire(BibleCanonique::texte(QStringLiteral("bbj"), true), chemin(QStringLiteral("bbj")),
                                TestEnvironment::cle);
    }
    QString chemin(const QString &code) const { return m_dossier.filePath(code); }
    static inline const QStringList codes{QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("bbj")};

private:
    QTemporaryDir m_dossier;
};

// An installation on those Bibles, a reading state on it with John 3 open, and a
// comparison on its stores.
struct Banc
{
    TestEnvironment env;
    DepotBible depotBible{env.databases()};
    DepotPreferences depotPreferences{env.preferences()};
    std::unique_ptr<BibleProvider> bible;
    std::unique_ptr<EtatComparaison> etat;

    explicit Banc(const Packs &packs)
    {
        for (const QString &code : Packs::codes) {
            QFile::remove(env.assetFile(code));
            QFile::copy(packs.chemin(code), env.assetFile(code));
        }

        bible = std::make_unique<BibleProvider>(env.databases(), env.preferences());
        AttenteSynchrone::attendre(bible->initAsync());
        etat = nouvelEtat();
        ouvrir(idJean, 3);
    }

    std::unique_ptr<EtatComparaison> nouvelEtat(bool large = true)
    {
        auto nouveau = std::make_unique<EtatComparaison>();
        nouveau->setBible(bible.get());
        nouveau->setDepotBible(&depotBible);
        nouveau->setDepotPreferences(&depotPreferences);
        nouveau->setLanguesInstallees({QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("bbj")});
        nouveau->setLargeurSuffisante(large);
        return nouveau;
    }

    void ouvrir(int livreId, int chapitre)
    {
        const auto livre = std::find_if(bible->livres().cbegin(), bible->livres().cend(),
                                        [livreId](const Livre &l) { return l.id == livreId; });
        QVERIFY(livre != bible->livres().cend());
        AttenteSynchrone::attendre(bible->chargerChapitreAsync(*livre, chapitre));
    }

    // Waits until the second chapter is in (or known to be missing).
    bool secondPret(EtatComparaison *comparaison = nullptr)
    {
        EtatComparaison *cible = comparaison ? comparaison : etat.get();
        return QTest::qWaitFor([cible] { return cible->etat()->statut() == EtatChargement::Statut::Pret; }, 5000);
    }

    // Holds the database thread of the Bible `code` until the returned gate is opened.
    std::shared_ptr<QSemaphore> retenirBase(const QString &code)
    {
        auto porte = std::make_shared<QSemaphore>();
        auto db = AttenteSynchrone::attendre(env.databases().bibleDb(code));
        auto tenue = db->run([porte](SqliteConnection &) {
            porte->acquire();
            return true;
        });
        Q_UNUSED(tenue);
        return porte;
    }
};

class TestComparaison : public QObject
{
    Q_OBJECT
    Packs m_packs;

private Q_SLOTS:
    // Two chapters merged by verse number, whichever Bible lacks which verse.
    void alignement_data()
    {
        QTest::addColumn<QList<int>>("premier");
        QTest::addColumn<QList<int>>("second");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("same verses") << QList<int>{1, 2} << QList<int>{1, 2}
                                     << QStringList{QStringLiteral("1:a1|b1"), QStringLiteral("2:a2|b2")};
        QTest::newRow("second lacks one, has one more")
            << QList<int>{1, 2, 3} << QList<int>{1, 3, 4}
            << QStringList{QStringLiteral("1:a1|b1"), QStringLiteral("2:a2|-"), QStringLiteral("3:a3|b3"),
                           QStringLiteral("4:-|b4")};
        QTest::newRow("second starts earlier")
            << QList<int>{2, 3} << QList<int>{1, 2}
            << QStringList{QStringLiteral("1:-|b1"), QStringLiteral("2:a2|b2"), QStringLiteral("3:a3|-")};
        QTest::newRow("no second chapter")
            << QList<int>{1, 2} << QList<int>{} << QStringList{QStringLiteral("1:a1|-"), QStringLiteral("2:a2|-")};
        QTest::newRow("no first chapter") << QList<int>{} << QList<int>{5} << QStringList{QStringLiteral("5:-|b5")};
    }

    void alignement()
    {
        QFETCH(QList<int>, premier);
        QFETCH(QList<int>, second);
        QFETCH(QStringList, attendu);
        VersetsChapitreModel modelePremier;
        modelePremier.setChapitre(versets(premier, QStringLiteral("a")), {}, {});
        LignesComparaisonModel lignes;
        QAbstractItemModelTester testeur(&lignes, QAbstractItemModelTester::FailureReportingMode::QtTest);
        lignes.setPremier(&modelePremier);
        QSignalSpy remisesAZero(&lignes, &QAbstractItemModel::modelReset);

        lignes.setSecond(versets(second, QStringLiteral("b")));
        QCOMPARE(rangees(lignes), attendu);
        // The list keeps its place: rows come and go, the model is not reset.
        QCOMPARE(remisesAZero.size(), 0);
        for (int ligne = 0; ligne < attendu.size(); ++ligne) {
            const int verset = attendu.at(ligne).section(QLatin1Char(':'), 0, 0).toInt();
            QCOMPARE(lignes.indexDuVerset(verset), ligne);
        }

        // Without the second chapter again, the first model's rows one for one.
        lignes.setSecond({});
        QCOMPARE(lignes.rowCount(), premier.size());
        QCOMPARE(remisesAZero.size(), 0);
    }

    // The first Bible's highlights and selection reach the aligned rows as they change; a new
    // first chapter drops the second one, which belonged to the chapter before.
    void premierSuivi()
    {
        VersetsChapitreModel modelePremier;
        modelePremier.setChapitre(versets({1, 2, 3}, QStringLiteral("a")), {}, {});
        LignesComparaisonModel lignes;
        QAbstractItemModelTester testeur(&lignes, QAbstractItemModelTester::FailureReportingMode::QtTest);
        lignes.setPremier(&modelePremier);
        lignes.setSecond(versets({1, 2, 3}, QStringLiteral("b")));
        QCOMPARE(lignes.rowCount(), 3);
        // One verse before those of the first Bible: the rows of the first move down by one.
        lignes.setSecond(versets({0, 1, 2, 3}, QStringLiteral("b")));
        QCOMPARE(lignes.rowCount(), 4);

        QSignalSpy changes(&lignes, &QAbstractItemModel::dataChanged);
        modelePremier.setSelection({3});
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 3);
        QVERIFY(lignes.data(lignes.index(3), VersetsChapitreModel::SelectionneRole).toBool());
        modelePremier.setSurlignages({{2, QStringLiteral("vert")}});
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(1).at(0).toModelIndex().row(), 2);
        QCOMPARE(lignes.data(lignes.index(2), VersetsChapitreModel::SurlignageRole).toString(), QStringLiteral("vert"));
        // The cell the first Bible lacks: nothing selected, no highlight, an empty text.
        QCOMPARE(lignes.data(lignes.index(0), VersetsChapitreModel::SelectionneRole), QVariant(false));
        QCOMPARE(lignes.data(lignes.index(0), VersetsChapitreModel::TexteRole), QVariant(QString()));
        QVERIFY(!lignes.data(lignes.index(0), VersetsChapitreModel::CouleurRole).isValid());

        modelePremier.setChapitre(versets({7, 8}, QStringLiteral("c")), {}, {});
        QCOMPARE(rangees(lignes), (QStringList{QStringLiteral("7:c7|-"), QStringLiteral("8:c8|-")}));
    }

    // John 3 in English beside the French, verse by verse; the chapter follows the reader.
    void secondChapitreAligneEtSuivi()
    {
        Banc banc(m_packs);
        // Off until the reader asks for it: the first Bible's rows alone, nothing loaded.
        QVERIFY(!banc.etat->affichee());
        QVERIFY(banc.etat->versets().isEmpty());
        QCOMPARE(banc.etat->lignes()->rowCount(), 5);

        banc.etat->setActive(true);
        QCOMPARE(banc.etat->choix(), (QStringList{QStringLiteral("en"), QStringLiteral("bbj")}));
        QCOMPARE(banc.etat->langue(), QStringLiteral("en"));
        QVERIFY(banc.etat->affichee());
        QVERIFY(banc.secondPret());
        QCOMPARE(rangees(*banc.etat->lignes()).size(), 6);
        QCOMPARE(rangees(*banc.etat->lignes()).at(1),
                 QStringLiteral("2:%1|-").arg(
                     BibleCanonique::texteVerset(QStringLiteral("fr"), QStringLiteral("Jean"), 3, 2)));
        QCOMPARE(rangees(*banc.etat->lignes()).at(5), QStringLiteral("6:-|%1").arg(texteEn(3, 6)));

        // The next chapter: the second Bible's follows, without the verses of the one before.
        AttenteSynchrone::attendre(banc.bible->chargerChapitreSuivantAsync());
        QVERIFY(banc.secondPret());
        QCOMPARE(banc.etat->lignes()->rowCount(), banc.bible->versets().size());
        QCOMPARE(banc.etat->versets().constFirst().texte, texteEn(4, 1));

        // A Bible without the open book says so, and the rows are the first Bible's alone.
        banc.etat->choisirLangue(QStringLiteral("bbj"));
        banc.ouvrir(idGenese, 1);
        QVERIFY(banc.secondPret());
        QVERIFY(!banc.etat->livreDisponible());
        QCOMPARE(rangees(*banc.etat->lignes()).constFirst(),
                 QStringLiteral("1:%1|-").arg(
                     BibleCanonique::texteVerset(QStringLiteral("fr"), QStringLiteral("Genèse"), 1, 1)));
        // Back to a book it has.
        banc.ouvrir(idJean, 1);
        QVERIFY(banc.secondPret());
        QVERIFY(banc.etat->livreDisponible());
        QVERIFY(banc.etat->versets().constFirst().texte.startsWith(QStringLiteral("[bbj]")));
    }

    // The second Bible is never the first: reading the English Bible, the choice of English
    // gives way to the first other installed Bible, and comes back with the French.
    void secondeBibleJamaisLaPremiere()
    {
        Banc banc(m_packs);
        banc.etat->setActive(true);
        banc.etat->choisirLangue(QStringLiteral("en"));
        QSignalSpy langues(banc.etat.get(), &EtatComparaison::languesChanged);
        AttenteSynchrone::attendre(banc.bible->changerLangueAsync(QStringLiteral("en")));
        QCOMPARE(banc.etat->langue(), QStringLiteral("fr"));
        QVERIFY(!langues.isEmpty());
        QVERIFY(banc.secondPret());
        QCOMPARE(banc.etat->versets().constFirst().texte,
                 BibleCanonique::texteVerset(QStringLiteral("fr"), QStringLiteral("Jean"), 3, 1));
        // A code that is not among the choices changes nothing.
        banc.etat->choisirLangue(QStringLiteral("en"));
        banc.etat->choisirLangue(QStringLiteral("xx"));
        QCOMPARE(banc.etat->langue(), QStringLiteral("fr"));
        AttenteSynchrone::attendre(banc.bible->changerLangueAsync(QStringLiteral("fr")));
        QCOMPARE(banc.etat->langue(), QStringLiteral("en"));
        // With one Bible installed there is nothing to compare.
        banc.etat->setLanguesInstallees({QStringLiteral("fr")});
        QVERIFY(banc.etat->choix().isEmpty());
        QVERIFY(!banc.etat->affichee());
        QCOMPARE(banc.etat->lignes()->rowCount(), 5);
    }

    // The reader's choices outlive the screen: a new state on the same preferences starts
    // with the second Bible shown and the Bible chosen.
    void choixRetenu()
    {
        Banc banc(m_packs);
        banc.etat->setActive(true);
        banc.etat->choisirLangue(QStringLiteral("bbj"));
        banc.etat.reset();
        auto suivant = banc.nouvelEtat();
        QVERIFY(suivant->active());
        QCOMPARE(suivant->langue(), QStringLiteral("bbj"));
        QVERIFY(banc.secondPret(suivant.get()));
        QVERIFY(suivant->versets().constFirst().texte.startsWith(QStringLiteral("[bbj]")));
        suivant->setActive(false);
        QVERIFY(!banc.nouvelEtat()->active());
    }

    // Too narrow for two columns: no second chapter, the first Bible's rows alone; wide again,
    // the second chapter comes back.
    void etroitPuisLarge()
    {
        Banc banc(m_packs);
        banc.etat->setActive(true);
        QVERIFY(banc.secondPret());
        QCOMPARE(banc.etat->lignes()->rowCount(), 6);
        QSignalSpy affichee(banc.etat.get(), &EtatComparaison::afficheeChanged);
        banc.etat->setLargeurSuffisante(false);
        QCOMPARE(affichee.size(), 1);
        QVERIFY(!banc.etat->affichee());
        QCOMPARE(banc.etat->lignes()->rowCount(), 5);
        QVERIFY(banc.etat->versets().isEmpty());
        QVERIFY(banc.etat->active()); // the reader's choice stays
        banc.etat->setLargeurSuffisante(true);
        QVERIFY(banc.secondPret());
        QCOMPARE(banc.etat->lignes()->rowCount(), 6);
    }

    // "Copy both": the first Bible's verses as copied, then the second's with its reference;
    // a verse the second lacks adds nothing there.
    void copierLesDeux()
    {
        Banc banc(m_packs);
        banc.etat->setActive(true);
        QVERIFY(banc.secondPret());
        banc.bible->toggleSelectionVerset(2);
        banc.bible->toggleSelectionVerset(3);
        banc.bible->toggleSelectionVerset(4);
        const QString premier = banc.bible->texteSelectionPourPartage();
        QCOMPARE(banc.etat->texteSelectionDesDeux(),
                 premier + QStringLiteral("\n\n") + texteEn(3, 3) + QLatin1Char(' ') + texteEn(3, 4) +
                     QStringLiteral("\n\n— John 3:3-4"));
        // Only verses the second lacks: the first Bible's text alone.
        banc.bible->viderSelection();
        banc.bible->toggleSelectionVerset(2);
        QCOMPARE(banc.etat->texteSelectionDesDeux(), banc.bible->texteSelectionPourPartage());
        // Not shown: the first Bible's text alone.
        banc.bible->toggleSelectionVerset(3);
        banc.etat->setLargeurSuffisante(false);
        QCOMPARE(banc.etat->texteSelectionDesDeux(), banc.bible->texteSelectionPourPartage());
    }

    // The last chapter asked for wins, and a state that goes while its chapter loads is
    // left alone by the answer.
    void chargementsQuiSeDoublent()
    {
        Banc banc(m_packs);
        banc.etat->setActive(true);
        QVERIFY(banc.secondPret());
        auto porte = banc.retenirBase(QStringLiteral("en"));
        AttenteSynchrone::attendre(banc.bible->chargerChapitreSuivantAsync()); // John 4, held
        QCOMPARE(banc.etat->etat()->statut(), EtatChargement::Statut::Chargement);
        // John 3's English verses went at once: the rows are John 4's French ones.
        QCOMPARE(banc.etat->lignes()->rowCount(), banc.bible->versets().size());
        QVERIFY(banc.etat->versets().isEmpty());
        AttenteSynchrone::attendre(banc.bible->chargerChapitreSuivantAsync()); // John 5
        auto autre = banc.nouvelEtat();
        autre->setActive(true);
        autre.reset();
        porte->release();
        // The answer for John 4 came first and was dropped; the one for the state gone
        // landed nowhere.
        QVERIFY(banc.secondPret());
        QCOMPARE(banc.etat->versets().constFirst().texte, texteEn(5, 1));
        QCOMPARE(banc.etat->lignes()->rowCount(), banc.bible->versets().size());
    }
};

QTEST_GUILESS_MAIN(TestComparaison)
#include "tst_comparaison.moc"
