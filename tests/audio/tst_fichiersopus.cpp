// The Opus fixtures of the audio tests are real Ogg Opus files of the length asked for.
#include "FichiersOpus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace std::chrono_literals;

class TstFichiersOpus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 1.5 s in a folder that does not exist yet: an Ogg stream whose first packet is a mono
    // "OpusHead" and whose last page ends exactly 1.5 s of 48 kHz samples after the pre-skip.
    void unFichierOggOpusDeLaBonneDuree()
    {
        QTemporaryDir racine;
        QVERIFY(racine.isValid());
        const QString chemin = racine.filePath(QStringLiteral("audio/en/jon/1.opus"));
        QVERIFY(FichiersOpus::creer(chemin, 1500ms));

        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QByteArray octets = fichier.readAll();
        QVERIFY(octets.startsWith("OggS"));
        QCOMPARE(octets.mid(28, 8), QByteArray("OpusHead"));
        QCOMPARE(int(octets.at(28 + 9)), 1); // channels
        const auto preSkip = qFromLittleEndian<quint16>(octets.constData() + 28 + 10);

        const qsizetype dernierePage = octets.lastIndexOf("OggS");
        QVERIFY(dernierePage > 0);
        const auto granule = qFromLittleEndian<qint64>(octets.constData() + dernierePage + 6);
        QCOMPARE(granule - preSkip, 72000);
    }
};

QTEST_GUILESS_MAIN(TstFichiersOpus)
#include "tst_fichiersopus.moc"
