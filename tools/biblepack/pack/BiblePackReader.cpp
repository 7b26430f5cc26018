/*
 * Reads the books, then the verses, from a pack opened by BiblePackFile. The columns are fetched
 * by position, so the indexes must follow the order of each SELECT. An engine error during either
 * query ends in signalerEchec, and no partial text is returned.
 */
#include "BiblePackReader.h"

#include "core/errors/SefaluError.h"
#include "pack/BiblePackFile.h"

BibleText BiblePackReader::lire(const QString &chemin, const QByteArray &cle)
{
    const std::unique_ptr<SqliteConnection> connexion = BiblePackFile::ouvrir(chemin, cle);
    BibleText bible;
    try {
        SqliteStatement livres = connexion->prepare(QStringLiteral(
            "SELECT id, nom, abreviation, testament, ordre, nb_chapitres FROM livres ORDER BY ordre, id"));
        while (livres.step()) {
            bible.livres.append(LivrePack{int(livres.int64(0)), livres.text(1), livres.text(2), livres.text(3),
                                          int(livres.int64(4)), int(livres.int64(5))});
        }
        // Ties on ordre are broken by book id, as in the query above, so verses follow the order
        // of the book list. The join leaves out verses whose book does not exist.
        SqliteStatement versets = connexion->prepare(QStringLiteral(
            "SELECT v.livre_id, v.chapitre, v.verset, v.texte FROM versets v JOIN livres l ON l.id = v.livre_id "
            "ORDER BY l.ordre, v.livre_id, v.chapitre, v.verset"));
        while (versets.step()) {
            bible.versets.append(
                VersetPack{int(versets.int64(0)), int(versets.int64(1)), int(versets.int64(2)), versets.text(3)});
        }
    } catch (const DatabaseError &erreur) {
        BiblePackFile::signalerEchec(*connexion, erreur);
    }
    return bible;
}
