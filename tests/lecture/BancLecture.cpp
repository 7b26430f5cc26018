/*
 * Writes the packs once into a temporary directory, then copies them into the assets of each bench
 * before its provider is built, so a test can rename its own files without touching those of the
 * others.
 */
#include "BancLecture.h"

#include "BibleCanonique.h"
#include "BiblePackWriter.h"
#include "core/utils/AttenteSynchrone.h"

#include <QFile>

namespace {
const QStringList codes{QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("bbj")};
}

PacksLecture::PacksLecture()
{
    for (const QString &code : codes) {
        BiblePackWriter::ecrire(BibleCanonique::texte(code, code == QLatin1String("bbj")), m_dossier.filePath(code),
                                TestEnvironment::cle);
    }
}

BancLecture::BancLecture(const PacksLecture &packs)
{
    for (const QString &code : codes) {
        // QFile::copy refuses to overwrite, so an asset already there has to go first.
        QFile::remove(env.assetFile(code));
        QFile::copy(packs.chemin() + QLatin1Char('/') + code, env.assetFile(code));
    }
    provider = std::make_unique<BibleProvider>(env.databases(), env.preferences(), horloge);
}

void BancLecture::executer(const QString &sql)
{
    auto db = AttenteSynchrone::attendre(env.databases().appDb());
    db->runBlocking([sql](SqliteConnection &connection) {
        connection.execute(sql);
        return true;
    });
}
