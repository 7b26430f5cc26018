/*
 * Builds the pack in a temporary file and swaps it into place once it is complete. The public
 * method refuses an empty key, creates the target directory, clears leftovers, then opens and keys
 * the database before filling it. Any SefaluError on the way removes the temporary file and comes
 * back as a DatabaseError naming the target path.
 */
#include "BiblePackWriter.h"

#include "core/errors/SefaluError.h"
#include "data/database/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {
// WITHOUT ROWID stores the verses in primary key order, so a chapter's verses sit together. The
// key also makes a repeated book, chapter and verse fail the insert.
const QString kSchema = QStringLiteral(
    "CREATE TABLE livres (id INTEGER NOT NULL PRIMARY KEY, nom TEXT NOT NULL, abreviation TEXT NOT NULL, "
    "testament TEXT NOT NULL, ordre INTEGER NOT NULL, nb_chapitres INTEGER NOT NULL);"
    "CREATE TABLE versets (livre_id INTEGER NOT NULL, chapitre INTEGER NOT NULL, verset INTEGER NOT NULL, "
    "texte TEXT NOT NULL, PRIMARY KEY (livre_id, chapitre, verset)) WITHOUT ROWID;");

// The journal goes too, because SQLite could try to roll back a stale one into a new database of
// the same name. A file that does not exist is no error here.
void supprimerTemporaire(const QString &temporaire)
{
    QFile::remove(temporaire);
    QFile::remove(temporaire + QLatin1String("-journal"));
}

void remplir(SqliteConnection &connexion, const BibleText &bible)
{
    connexion.execute(kSchema);
    // One transaction covers both tables, which spares a commit per row. The statements live
    // inside the lambda, so they are gone before VACUUM runs.
    connexion.transaction([&] {
        SqliteStatement livre = connexion.prepare(QStringLiteral(
            "INSERT INTO livres (id, nom, abreviation, testament, ordre, nb_chapitres) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const LivrePack &l : bible.livres) {
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            livre.reset();
            livre.bindAll({l.id, l.nom, l.abreviation, l.testament, l.ordre, l.nbChapitres});
            livre.execute();
        }
        SqliteStatement verset = connexion.prepare(
            QStringLiteral("INSERT INTO versets (livre_id, chapitre, verset, texte) VALUES (?, ?, ?, ?)"));
        for (const VersetPack &v : bible.versets) {
            verset.reset();
            verset.bindAll({v.livreId, v.chapitre, v.verset, v.texte});
            verset.execute();
        }
    });
    // SQLite does not allow VACUUM inside a transaction, hence its place after the lambda.
    connexion.execute(QStringLiteral("VACUUM"));
}
} // namespace

void BiblePackWriter::ecrire(const BibleText &bible, const QString &chemin, const QByteArray &cle)
{
    // An empty pass phrase would leave the file in the clear.
    if (cle.isEmpty())
        throw InvalidInputError(QStringLiteral("No Bible key: refusing to write %1 unencrypted").arg(chemin));

    const QFileInfo cible(chemin);
    if (!QDir().mkpath(cible.absolutePath()))
        throw InvalidInputError(QStringLiteral("Cannot create the directory %1").arg(cible.absolutePath()));
    const QString temporaire = chemin + QLatin1String(".tmp");
    supprimerTemporaire(temporaire);

    // The connection's scope is this block, so it is destroyed before the rename below, and also
    // before the handler deletes the file.
    try {
        SqliteConnection connexion(temporaire, SqliteConnection::Mode::ReadWriteCreate);
        // SQLCipher needs the key before the first statement touches the database.
        connexion.setKey(cle);
        remplir(connexion, bible);
    } catch (const SefaluError &erreur) {
        supprimerTemporaire(temporaire);
        throw DatabaseError(QStringLiteral("Cannot write %1: %2").arg(chemin, erreur.message()));
    }

    std::error_code code;
    // This rename replaces an existing pack, which QFile::rename would refuse to do. The
    // error_code overload reports failure without throwing.
    std::filesystem::rename(QFile::encodeName(temporaire).toStdString(), QFile::encodeName(chemin).toStdString(), code);
    if (code) {
        supprimerTemporaire(temporaire);
        throw DatabaseError(
            QStringLiteral("Cannot move the new pack to %1: %2").arg(chemin, QString::fromStdString(code.message())));
    }
}
