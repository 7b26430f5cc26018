// Material icons drawn from the embedded font, filled and outlined.
#include "components/Icone.h"
#include "core/theme/PoliceIcones.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
// Fraction of the icon's square that the drawing covers.
double couverture(const QString &nom, bool contour)
{
    // Painted by hand into an image, with no window or scene: the item's size is set to the
    // image's 48 x 48, so coverage is measured over the whole icon square.
    Icone icone;
    icone.setNom(nom);
    icone.setContour(contour);
    icone.setSize(QSizeF(48, 48));
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; uncleared, they could be counted as drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icone.paint(&painter);
    painter.end();
    int couverts = 0;
    // Counts the pixels at least half opaque (alpha 128 to 255), leaving out fainter edge pixels.
    // 576 such pixels out of 2304 give 0.25.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            couverts += qAlpha(image.pixel(x, y)) > 127;
    return double(couverts) / (image.width() * image.height());
}
} // namespace

class TestIcone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(PoliceIcones::disponible()); }

    void formes_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("memeDessin"); // line icons look the same in both forms
        QTest::newRow("home") << QStringLiteral("home") << false;
        QTest::newRow("menu_book") << QStringLiteral("menu_book") << false;
        QTest::newRow("settings") << QStringLiteral("settings") << false;
        QTest::newRow("favorite") << QStringLiteral("favorite") << false; // the font's own outline glyph
        QTest::newRow("checklist") << QStringLiteral("checklist") << true;
        QTest::newRow("search") << QStringLiteral("search") << true;
    }
    void formes()
    {
        QFETCH(QString, nom);
        QFETCH(bool, memeDessin);
        const double plein = couverture(nom, false);
        const double contour = couverture(nom, true);
        // A blank drawing stops here; otherwise two blank ones would pass as the same drawing
        // below. 0.05 of 2304 pixels means at least 116 covered.
        QVERIFY2(plein > 0.05, qPrintable(QString::number(plein)));
        QVERIFY2(contour > 0.03, qPrintable(QString::number(contour)));
        if (memeDessin)
            QCOMPARE(contour, plein);
        else
            QVERIFY2(contour < plein * 0.9, qPrintable(QStringLiteral("%1 vs %2").arg(contour).arg(plein)));
    }

    void nomInconnu()
    {
        // ignoreMessage also fails the test if the warning never comes, so an unknown name must
        // both warn and draw nothing.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown icon")));
        QCOMPARE(couverture(QStringLiteral("pas_une_icone"), false), 0.0);
    }
};

QTEST_MAIN(TestIcone)
#include "tst_icone.moc"
