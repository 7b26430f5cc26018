// Highlights and favorites against a real application database, and the highlight palette.
#include "TestEnvironment.h"
#include "core/constants/CouleursSurlignage.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/repositories/FavoriRepository.h"
#include "data/repositories/SurlignageRepository.h"

#include <QTest>

// Each test builds its own environment and waits for one repository call to finish before it
// starts the next, so the order of the writes is the order in the source.
class TestAnnotations : public QObject
{
    Q_OBJECT

    const QString fr = QStringLiteral("fr");
    const QString en = QStringLiteral("en");
    const QString jo = QStringLiteral("jo");

    // Runs a query straight on the application database, past the repositories. Their methods
    // return maps and lists of their own types, which would hide a duplicate row or the stored
    // form of a date.
    static QList<SqlRow> lignes(TestEnvironment &env, const QString &sql)
    {
        auto db = AttenteSynchrone::attendre(env.databases().appDb());
        return db->runBlocking([sql](SqliteConnection &connection) { return connection.query(sql); });
    }

private Q_SLOTS:
    // --- Highlights ---

    void surlignageRemplaceLaCouleur_data()
    {
        QTest::addColumn<QStringList>("couleurs");
        QTest::newRow("jaune puis bleu") << QStringList{QStringLiteral("jaune"), QStringLiteral("bleu")};
        // Setting a colour that is already set must neither fail nor add a second row.
        QTest::newRow("deux fois la même") << QStringList{QStringLiteral("rose"), QStringLiteral("rose")};
        QTest::newRow("trois changements")
            << QStringList{QStringLiteral("vert"), QStringLiteral("jaune"), QStringLiteral("bleu")};
    }

    // Sets the colours of a row one after the other on the same verse. The last one has to win,
    // and the table must hold one row however many calls were made: jaune, then bleu, leaves bleu
    // alone.
    void surlignageRemplaceLaCouleur()
    {
        QFETCH(QStringList, couleurs);
        TestEnvironment env;
        SurlignageRepository surlignages(env.databases());
        for (const QString &couleur : couleurs)
            AttenteSynchrone::attendre(surlignages.definirSurlignage(fr, jo, 3, 16, couleur));

        const QList<SqlRow> rangees = lignes(env, QStringLiteral("SELECT verset, couleur FROM surlignages"));
        // Counted in the table itself, because a map keyed by verse number shows one entry even if
        // two rows exist for verse 16.
        QCOMPARE(rangees.size(), 1);
        QCOMPARE(rangees.first().value(QStringLiteral("couleur")).toString(), couleurs.last());
        const QMap<int, QString> chapitre =
            AttenteSynchrone::attendre(surlignages.getSurlignagesPourChapitre(fr, jo, 3));
        QCOMPARE(chapitre, (QMap<int, QString>{{16, couleurs.last()}}));
    }

    // A highlight belongs to a language, a book, a chapter and a verse. The rows written here
    // differ from the expected ones in one or another of these, so a query that forgot a condition
    // would return extra verses or the wrong colour.
    void surlignagesDUnChapitreEtDUneLangue()
    {
        TestEnvironment env;
        SurlignageRepository surlignages(env.databases());
        AttenteSynchrone::attendre(surlignages.definirSurlignage(fr, jo, 3, 3, QStringLiteral("jaune")));
        AttenteSynchrone::attendre(surlignages.definirSurlignage(fr, jo, 3, 7, QStringLiteral("vert")));
        // Same verse elsewhere: another language, chapter or book.
        AttenteSynchrone::attendre(surlignages.definirSurlignage(en, jo, 3, 5, QStringLiteral("bleu")));
        AttenteSynchrone::attendre(surlignages.definirSurlignage(fr, jo, 4, 3, QStringLiteral("bleu")));
        // Verse 3 of chapter 3 again, in another book: without the book in the query, its bleu
        // would compete with the jaune of "jo".
        AttenteSynchrone::attendre(
            surlignages.definirSurlignage(fr, QStringLiteral("mt"), 3, 3, QStringLiteral("bleu")));
        // A key from a later version comes back as stored.
        AttenteSynchrone::attendre(surlignages.definirSurlignage(en, jo, 3, 9, QStringLiteral("orange")));

        QCOMPARE(AttenteSynchrone::attendre(surlignages.getSurlignagesPourChapitre(fr, jo, 3)),
                 (QMap<int, QString>{{3, QStringLiteral("jaune")}, {7, QStringLiteral("vert")}}));
        QCOMPARE(AttenteSynchrone::attendre(surlignages.getSurlignagesPourChapitre(en, jo, 3)),
                 (QMap<int, QString>{{5, QStringLiteral("bleu")}, {9, QStringLiteral("orange")}}));
        // A chapter or a language without highlights gives an empty map, not an error.
        QVERIFY(AttenteSynchrone::attendre(surlignages.getSurlignagesPourChapitre(fr, jo, 5)).isEmpty());
        QVERIFY(
            AttenteSynchrone::attendre(surlignages.getSurlignagesPourChapitre(QStringLiteral("bas"), jo, 3)).isEmpty());
    }

    // The same verse is highlighted in two languages, so that removing one shows that the other
    // stays.
    void supprimerSurlignage()
    {
        TestEnvironment env;
        SurlignageRepository surlignages(env.databases());
        AttenteSynchrone::attendre(surlignages.definirSurlignage(fr, jo, 3, 16, QStringLiteral("jaune")));
        AttenteSynchrone::attendre(surlignages.definirSurlignage(en, jo, 3, 16, QStringLiteral("jaune")));
        // Nothing to remove: no error, nothing changes.
        AttenteSynchrone::attendre(surlignages.supprimerSurlignage(fr, jo, 3, 17));
        AttenteSynchrone::attendre(surlignages.supprimerSurlignage(QStringLiteral("bas"), jo, 3, 16));
        // Both calls above miss by one part of the key, the verse or the language, so both rows
        // must still be there.
        QCOMPARE(lignes(env, QStringLiteral("SELECT id FROM surlignages")).size(), 2);

        AttenteSynchrone::attendre(surlignages.supprimerSurlignage(fr, jo, 3, 16));
        QVERIFY(AttenteSynchrone::attendre(surlignages.getSurlignagesPourChapitre(fr, jo, 3)).isEmpty());
        QCOMPARE(AttenteSynchrone::attendre(surlignages.getSurlignagesPourChapitre(en, jo, 3)).size(), 1);
    }

    // Keys and the colours they give. An invalid QVariant stands for "no colour", the answer
    // expected for a missing key, an empty one, one outside the palette, one in another letter
    // case and a value that is no text.
    void couleurPour_data()
    {
        QTest::addColumn<QVariant>("cle");
        QTest::addColumn<QVariant>("couleur");
        QTest::newRow("absente") << QVariant() << QVariant();
        QTest::newRow("vide") << QVariant(QString()) << QVariant();
        QTest::newRow("hors palette") << QVariant(QStringLiteral("orange")) << QVariant();
        QTest::newRow("casse différente") << QVariant(QStringLiteral("Rose")) << QVariant();
        QTest::newRow("pas un texte") << QVariant(3) << QVariant();
        // The values are written as 0xAARRGGBB: 0xFFFFF176 is alpha 255, red 255, green 241, blue
        // 118.
        QTest::newRow("jaune") << QVariant(QStringLiteral("jaune")) << QVariant(QColor::fromRgba(0xFFFFF176));
        QTest::newRow("vert") << QVariant(QStringLiteral("vert")) << QVariant(QColor::fromRgba(0xFFAED581));
        QTest::newRow("bleu") << QVariant(QStringLiteral("bleu")) << QVariant(QColor::fromRgba(0xFF81D4FA));
        QTest::newRow("rose") << QVariant(QStringLiteral("rose")) << QVariant(QColor::fromRgba(0xFFF48FB1));
    }

    void couleurPour()
    {
        QFETCH(QVariant, cle);
        QFETCH(QVariant, couleur);
        const QVariant obtenue = CouleursSurlignage().couleurPour(cle);
        // Compared as QVariants, so that an invalid answer and a colour cannot pass for one
        // another.
        QCOMPARE(obtenue, couleur);
        if (couleur.isValid())
            QCOMPARE(obtenue.value<QColor>().alpha(), 255);
    }

    void paletteDansLOrdreDuChoix()
    {
        // A list comparison, so the order counts as well as the content.
        QCOMPARE(CouleursSurlignage::cles(),
                 (QStringList{QStringLiteral("jaune"), QStringLiteral("vert"), QStringLiteral("bleu"),
                              QStringLiteral("rose")}));
        // An absent key gives an empty optional.
        QVERIFY(!CouleursSurlignage::couleur(std::nullopt));
    }

    // --- Favorites ---

    void listeVide()
    {
        TestEnvironment env;
        FavoriRepository favoris(env.databases());
        QVERIFY(AttenteSynchrone::attendre(favoris.getFavoris()).isEmpty());
        QVERIFY(!AttenteSynchrone::attendre(favoris.estFavori(fr, jo, 3, 16)));
    }

    // Adds a verse, then another, then the first again with a new name and text, one minute apart.
    // The repeated favorite must replace its old entry, move to the head of the list and take the
    // new date.
    void ajouterDeuxFoisRemplaceEtRemonte()
    {
        TestEnvironment env;
        HorlogeFixe horloge(QDateTime(QDate(2025, 3, 9), QTime(7, 41, 5, 123)));
        FavoriRepository favoris(env.databases(), horloge);
        AttenteSynchrone::attendre(
            favoris.ajouterFavori(fr, jo, QStringLiteral("Jean"), 3, 16, QStringLiteral("Car Dieu…")));
        horloge.regler(horloge.maintenant().addSecs(60));
        AttenteSynchrone::attendre(favoris.ajouterFavori(fr, QStringLiteral("ph"), QStringLiteral("Philippiens"), 4, 13,
                                                         QStringLiteral("Je puis tout…")));
        // The newest favorite comes first, so the last of the two is Jean 3:16. Its id is kept to
        // show below that the second call made a new row.
        const int ancienId = AttenteSynchrone::attendre(favoris.getFavoris()).last().id;
        horloge.regler(horloge.maintenant().addSecs(60));
        AttenteSynchrone::attendre(favoris.ajouterFavori(fr, jo, QStringLiteral("Jean (LSG)"), 3, 16,
                                                         QStringLiteral("Car Dieu a tant aimé…")));

        const QList<Favori> liste = AttenteSynchrone::attendre(favoris.getFavoris());
        QCOMPARE(liste.size(), 2);
        const Favori &premier = liste.first();
        QCOMPARE(premier.livreAbreviation, jo);
        QCOMPARE(premier.livreNom, QStringLiteral("Jean (LSG)"));
        QCOMPARE(premier.texte, QStringLiteral("Car Dieu a tant aimé…"));
        QCOMPARE(premier.reference(), QStringLiteral("Jean (LSG) 3:16"));
        QVERIFY(premier.id != ancienId);
        QCOMPARE(liste.last().livreAbreviation, QStringLiteral("ph"));
        // Dated by the second call, in local time without zone, with milliseconds.
        const QList<SqlRow> dates = lignes(env, QStringLiteral("SELECT date_ajout FROM favoris WHERE verset = 16"));
        // 07:41:05.123 plus two steps of 60 seconds gives 07:43:05.123. The first step dated the
        // other favorite.
        QCOMPARE(dates.size(), 1);
        QCOMPARE(dates.first().value(QStringLiteral("date_ajout")).toString(),
                 QStringLiteral("2025-03-09T07:43:05.123"));
    }

    // The clock stands still, so the dates are equal and cannot order the list. Verses 1, 2 and 3
    // are added, then 1 again: the repeat puts it in front of 3 and 2, which stay in reverse order
    // of arrival.
    void memeInstantLeDernierAjoutEnTete()
    {
        TestEnvironment env;
        HorlogeFixe horloge(QDateTime(QDate(2025, 3, 9), QTime(7, 0)));
        FavoriRepository favoris(env.databases(), horloge);
        for (int verset = 1; verset <= 3; ++verset)
            AttenteSynchrone::attendre(
                favoris.ajouterFavori(fr, jo, QStringLiteral("Jean"), 1, verset, QStringLiteral("…")));
        AttenteSynchrone::attendre(favoris.ajouterFavori(fr, jo, QStringLiteral("Jean"), 1, 1, QStringLiteral("…")));
        QList<int> versets;
        for (const Favori &favori : AttenteSynchrone::attendre(favoris.getFavoris()))
            versets << favori.verset;
        QCOMPARE(versets, (QList<int>{1, 3, 2}));
    }

    // The same verse in two languages makes two favorites, since the language is part of what
    // identifies one.
    void parLangueEtRetrait()
    {
        TestEnvironment env;
        FavoriRepository favoris(env.databases());
        AttenteSynchrone::attendre(
            favoris.ajouterFavori(fr, jo, QStringLiteral("Jean"), 3, 16, QStringLiteral("Car Dieu…")));
        AttenteSynchrone::attendre(
            favoris.ajouterFavori(en, jo, QStringLiteral("John"), 3, 16, QStringLiteral("For God…")));
        QCOMPARE(AttenteSynchrone::attendre(favoris.getFavoris()).size(), 2);
        QVERIFY(AttenteSynchrone::attendre(favoris.estFavori(fr, jo, 3, 16)));
        QVERIFY(!AttenteSynchrone::attendre(favoris.estFavori(fr, jo, 3, 17)));
        QVERIFY(!AttenteSynchrone::attendre(favoris.estFavori(QStringLiteral("bas"), jo, 3, 16)));

        // Neither an absent verse nor an unknown id is an error.
        AttenteSynchrone::attendre(favoris.retirerFavori(fr, jo, 3, 17));
        AttenteSynchrone::attendre(favoris.retirerFavoriParId(9999));
        QCOMPARE(AttenteSynchrone::attendre(favoris.getFavoris()).size(), 2);

        AttenteSynchrone::attendre(favoris.retirerFavori(fr, jo, 3, 16));
        QVERIFY(!AttenteSynchrone::attendre(favoris.estFavori(fr, jo, 3, 16)));
        const QList<Favori> restants = AttenteSynchrone::attendre(favoris.getFavoris());
        QCOMPARE(restants.size(), 1);
        QCOMPARE(restants.first().langue, en);

        AttenteSynchrone::attendre(favoris.retirerFavoriParId(restants.first().id));
        QVERIFY(AttenteSynchrone::attendre(favoris.getFavoris()).isEmpty());
    }

    // SQLite keeps a text it cannot turn into a number as text, even in an integer column, so this
    // insert succeeds with 'trois' as the chapter. Reading the list must then throw instead of
    // yielding a favorite with a made-up chapter number.
    void ligneMalTypeeFaitEchouerLaLecture()
    {
        TestEnvironment env;
        FavoriRepository favoris(env.databases());
        // Inserted by SQL because `ajouterFavori` takes the chapter as a number.
        auto db = AttenteSynchrone::attendre(env.databases().appDb());
        db->runBlocking([](SqliteConnection &connection) {
            connection.execute(
                QStringLiteral("INSERT INTO favoris (langue, livre_abreviation, livre_nom, chapitre, verset, "
                               "texte, date_ajout) VALUES ('fr', 'jo', 'Jean', 'trois', 16, 't', 'd')"));
            return true;
        });
        QVERIFY_THROWS_EXCEPTION(DatabaseError, AttenteSynchrone::attendre(favoris.getFavoris()));
    }
};

QTEST_GUILESS_MAIN(TestAnnotations)
#include "tst_annotations.moc"
