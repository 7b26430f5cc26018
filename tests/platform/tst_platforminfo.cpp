/*
 * Checks the version name against the one set by the build, and the language code derived from a
 * system locale, for which a table gives locale names and the codes expected.
 */
#include "platform/PlatformInfo.h"

#include <QRegularExpression>
#include <QTest>

class TestPlatformInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionNameIsTheBuildVersion()
    {
        QCOMPARE(PlatformInfo::versionName(), QStringLiteral(SEFALU_VERSION));
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(PlatformInfo::versionName()).hasMatch());
        // Reads the property by name through the meta-object, as QML does, so a missing or renamed
        // property fails here.
        QCOMPARE(PlatformInfo().property("versionName").toString(), PlatformInfo::versionName());
    }

    void systemLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");

        QTest::newRow("French of Cameroon") << QStringLiteral("fr_CM") << QStringLiteral("fr");
        QTest::newRow("English of Britain") << QStringLiteral("en_GB") << QStringLiteral("en");
        QTest::newRow("English of the US") << QStringLiteral("en-US") << QStringLiteral("en");
        QTest::newRow("German") << QStringLiteral("de_DE") << QStringLiteral("de");
        QTest::newRow("three-letter code") << QStringLiteral("bas_CM") << QStringLiteral("bas");
        // The script and the region are both dropped: zh_Hant_TW gives zh.
        QTest::newRow("script and region") << QStringLiteral("zh_Hant_TW") << QStringLiteral("zh");
        // The C locale names no language, so the result is empty instead of a default such as
        // English.
        QTest::newRow("C locale") << QStringLiteral("C") << QString();
    }

    void systemLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(PlatformInfo::systemLanguage(QLocale(locale)), language);
    }
};

QTEST_GUILESS_MAIN(TestPlatformInfo)
#include "tst_platforminfo.moc"
