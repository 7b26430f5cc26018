// What the desktop and its software centres read about Sefalu: the AppStream description
// (who makes it, where it lives, under which licence, what it looks like, this version's
// release) and the PNG icons that the build draws from the SVG.
#include <QColor>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QUrl>

class TstIntegrationBureau : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void descriptionComplete();
    void iconesPng_data();
    void iconesPng();
};

void TstIntegrationBureau::descriptionComplete()
{
    QFile fichier(QStringLiteral(SEFALU_METAINFO));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&fichier));
    const QDomElement composant = document.documentElement();

    QVERIFY(!composant.firstChildElement(QStringLiteral("project_license")).text().trimmed().isEmpty());
    QVERIFY(!composant.firstChildElement(QStringLiteral("developer"))
                 .firstChildElement(QStringLiteral("name"))
                 .text()
                 .trimmed()
                 .isEmpty());
    QVERIFY(!composant.firstChildElement(QStringLiteral("developer_name")).text().trimmed().isEmpty());

    QUrl accueil;
    for (QDomElement url = composant.firstChildElement(QStringLiteral("url")); !url.isNull();
         url = url.nextSiblingElement(QStringLiteral("url"))) {
        if (url.attribute(QStringLiteral("type")) == QLatin1String("homepage"))
            accueil = QUrl(url.text().trimmed());
    }
    QCOMPARE(accueil.scheme(), QStringLiteral("https"));

    const QDomNodeList images =
        composant.firstChildElement(QStringLiteral("screenshots")).elementsByTagName(QStringLiteral("image"));
    QVERIFY(images.size() >= 1);
    for (int i = 0; i < images.size(); ++i)
        QCOMPARE(QUrl(images.at(i).toElement().text().trimmed()).scheme(), QStringLiteral("https"));

    // This build's version has its release entry, the newest first.
    const QDomElement derniere =
        composant.firstChildElement(QStringLiteral("releases")).firstChildElement(QStringLiteral("release"));
    QCOMPARE(derniere.attribute(QStringLiteral("version")), QStringLiteral(SEFALU_VERSION));
    QVERIFY(QDate::fromString(derniere.attribute(QStringLiteral("date")), Qt::ISODate).isValid());
}

void TstIntegrationBureau::iconesPng_data()
{
    QTest::addColumn<int>("taille");
    for (const int taille : {48, 64, 128, 256})
        QTest::addRow("%dx%d", taille, taille) << taille;
}

void TstIntegrationBureau::iconesPng()
{
    QFETCH(int, taille);
    const QString chemin =
        QStringLiteral(SEFALU_ICONES "/%1x%1/apps/org.sefalu.Sefalu.png").arg(QString::number(taille));
    QImage image;
    QVERIFY2(image.load(chemin, "PNG"), qPrintable(chemin));
    QCOMPARE(image.size(), QSize(taille, taille));
    // The drawing itself: the teal tile at the edge, the pages in the middle, clear corners.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    const QColor tuile = image.pixelColor(taille / 2, taille * 10 / 128);
    QCOMPARE(tuile.alpha(), 255);
    QVERIFY2(tuile.green() > tuile.red() * 2, qPrintable(tuile.name()));
    const QColor page = image.pixelColor(taille * 40 / 128, taille * 85 / 128);
    QVERIFY2(page.lightness() > 200, qPrintable(page.name()));
}

QTEST_GUILESS_MAIN(TstIntegrationBureau)
#include "tst_integrationbureau.moc"
