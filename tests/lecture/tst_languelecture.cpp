// Short language labels of the title bar and the order in which the language button steps.
#include "core/utils/LangueLecture.h"

#include <QTest>

// Checks two functions that depend on their arguments alone, so the tests need no fixture and can
// run in any order.
class TestLangueLecture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A few codes have a label of their own; the others are shown in capitals.
    void labelCourt_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("français") << QStringLiteral("fr") << QStringLiteral("FR");
        QTest::newRow("anglais") << QStringLiteral("en") << QStringLiteral("EN");
        QTest::newRow("bassa") << QStringLiteral("bas") << QStringLiteral("Bassa");
        QTest::newRow("fulfulde") << QStringLiteral("fub") << QStringLiteral("Fulfulde");
        QTest::newRow("ghomala") << QStringLiteral("bbj") << QStringLiteral("Ghomala'");
        QTest::newRow("langue du catalogue") << QStringLiteral("ewo") << QStringLiteral("EWO");
        // The match on known codes is case-sensitive: "bas" gives "Bassa", but "BAS" is treated as
        // an unknown code and stays as it is.
        QTest::newRow("déjà en capitales") << QStringLiteral("BAS") << QStringLiteral("BAS");
        QTest::newRow("vide") << QString() << QString();
    }

    void labelCourt()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QCOMPARE(LangueLecture::labelCourtLangue(code), label);
    }

    // The step follows the order of the installed list and wraps at its end: with fr, en, bas, the
    // language after bas is fr.
    void langueSuivante_data()
    {
        QTest::addColumn<QStringList>("installees");
        QTest::addColumn<QString>("courante");
        QTest::addColumn<QString>("suivante");
        const QStringList trois{QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("bas")};
        QTest::newRow("au milieu") << trois << QStringLiteral("fr") << QStringLiteral("en");
        QTest::newRow("la dernière revient à la première") << trois << QStringLiteral("bas") << QStringLiteral("fr");
        // A current language missing from the list leads to the first one, so the button still
        // lands on an installed Bible.
        QTest::newRow("non installée: la première") << trois << QStringLiteral("fub") << QStringLiteral("fr");
        QTest::newRow("une seule") << QStringList{QStringLiteral("en")} << QStringLiteral("en") << QStringLiteral("en");
        // With nothing installed the result is an empty string, which callers must expect.
        QTest::newRow("aucune") << QStringList{} << QStringLiteral("fr") << QString();
    }

    void langueSuivante()
    {
        QFETCH(QStringList, installees);
        QFETCH(QString, courante);
        QFETCH(QString, suivante);
        QCOMPARE(LangueLecture::langueSuivante(installees, courante), suivante);
    }
};

QTEST_GUILESS_MAIN(TestLangueLecture)

#include "tst_languelecture.moc"
