/*
 * Builds and queries an inverted index that maps each word of a Bible to the verses holding it.
 * The opening call tries the file on disk first, builds it on failure, then opens the result
 * through the same checks. A build numbers the verses in canonical order, and this ordinal ties
 * everything together: book runs, verse keys and word lists all refer to it. The vocabulary and
 * the runs are held in memory, while the word lists stay in the file. A search scans the
 * vocabulary, gathers ordinals in a bitmap, counts them run by run and reads one page of rows from
 * the Bible. An empty optional tells the caller to answer by other means.
 */
#include "IndexRecherchePersistant.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "data/database/ClesDerivees.h"
#include "data/database/SqliteConnection.h"
#include "platform/MemoireLibre.h"
#include "platform/StockagePrive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <set>
#include <tuple>

namespace {
// The verses of one word: ordinals as little-endian 32-bit integers, ascending.
void ajouterOrdinal(QByteArray &liste, quint32 ordinal)
{
    // Shifts fix the byte order whatever the processor: ordinal 300 (0x12C) is stored as 2C 01 00
    // 00.
    const char octets[4] = {char(ordinal & 0xFF), char((ordinal >> 8) & 0xFF), char((ordinal >> 16) & 0xFF),
                            char((ordinal >> 24) & 0xFF)};
    liste.append(octets, 4);
}

quint32 ordinalA(const char *octets)
{
    // Plain char may be signed: a byte of 0x80 would then widen to 0xFFFFFF80 and overwrite the
    // higher bytes in the OR.
    const auto *o = reinterpret_cast<const unsigned char *>(octets);
    return quint32(o[0]) | (quint32(o[1]) << 8) | (quint32(o[2]) << 16) | (quint32(o[3]) << 24);
}

QByteArray cleBrute(SqliteConnection &pack)
{
    // The lambda supplies a default CleBrutePack. Both callers give up when the key they get is
    // empty.
    return pack.derive<CleBrutePack>([](SqliteConnection &) { return CleBrutePack{}; }).cle;
}
} // namespace

// Defined here, where SqliteConnection is a complete type: the unique_ptr member needs that to
// destroy its connection, and the header only declares the class.
IndexRecherchePersistant::~IndexRecherchePersistant() = default;
IndexRecherchePersistant::IndexRecherchePersistant(IndexRecherchePersistant &&) noexcept = default;

// For /b/nom.db this gives /b/index-recherche/nom.idx, or nom-sans-accents.idx when accents are
// ignored. Only the last suffix is dropped, so nom.v2.db gives nom.v2.idx.
QString IndexRecherchePersistant::cheminPour(const QString &pack, bool ignorerAccents)
{
    const QFileInfo info(pack);
    return info.absoluteDir().filePath(
        QStringLiteral("index-recherche/%1%2.idx")
            .arg(info.completeBaseName(), ignorerAccents ? QStringLiteral("-sans-accents") : QString()));
}

// Goes from the cheapest test to the dearest: key, identity and file, then format version, then
// recorded identity, and only then the loading of vocabulary and runs. A failed test yields
// nothing rather than an error, which lets ouvrirOuConstruire treat missing, stale and damaged
// files alike.
std::optional<IndexRecherchePersistant> IndexRecherchePersistant::ouvrir(SqliteConnection &pack, bool ignorerAccents)
{
    const QByteArray cle = cleBrute(pack);
    const std::optional<IdentitePack> identite = IdentitePack::lire(pack.path());
    const QString chemin = cheminPour(pack.path(), ignorerAccents);
    if (cle.isEmpty() || !identite || !QFileInfo(chemin).isFile())
        return std::nullopt;
    try {
        IndexRecherchePersistant index;
        index.m_regle = CorrespondanceTexte(ignorerAccents);
        index.m_index = std::make_unique<SqliteConnection>(chemin, SqliteConnection::Mode::ReadOnly);
        // SQLCipher needs the key before the first read. It accepts any key at this point and
        // fails on the first page read, so a wrong one ends in the catch below.
        index.m_index->setKey(ClesDerivees::formeBrute(cle));
        // Tested before any table is queried, since a file of another format may have other tables
        // or columns.
        if (index.m_index->userVersion() != version)
            return std::nullopt;
        const QList<SqlRow> lignes =
            index.m_index->query(QStringLiteral("SELECT taille, modifie, sel, sans_accents, nb_versets FROM pack"));
        if (lignes.size() != 1)
            return std::nullopt;
        const SqlRow &ligne = lignes.constFirst();
        if (ligne.value(QStringLiteral("taille")).toLongLong() != identite->taille ||
            ligne.value(QStringLiteral("modifie")).toLongLong() != identite->modifieMs ||
            ligne.value(QStringLiteral("sel")).toByteArray() != identite->sel ||
            ligne.value(QStringLiteral("sans_accents")).toBool() != ignorerAccents)
            return std::nullopt;
        index.m_nbVersets = ligne.value(QStringLiteral("nb_versets")).toLongLong();
        index.m_mots = index.m_index->queryValue(QStringLiteral("SELECT mots FROM vocabulaire")).toByteArray();
        // Each word is written with its NUL, so a blob ending otherwise did not come whole from a
        // build. An empty blob is valid: it is what a Bible without any word produces.
        if (!index.m_mots.isEmpty() && !index.m_mots.endsWith('\0'))
            return std::nullopt;
        // Rebuilds the word offsets, whose position is the word's id: "au\0commencement\0" gives 0
        // and 3, for ids 0 and 1.
        for (qsizetype i = 0; i < index.m_mots.size();) {
            index.m_debutsMots.push_back(i);
            i = qsizetype(std::strlen(index.m_mots.constData() + i)) + i + 1;
        }
        // The order matters: chercher ranks matches by walking the runs as loaded, so pages follow
        // canonical order only if the runs do.
        auto suites = index.m_index->prepare(
            QStringLiteral("SELECT premiere, fin, livre_id, testament FROM suites ORDER BY premiere"));
        while (suites.step())
            index.m_suites.append({suites.int64(0), suites.int64(1), suites.int64(2), suites.text(3)});
        return index;
    } catch (const SefaluError &erreur) {
        // Damaged, or left by another key: built again by the caller.
        qCInfo(lcRecherche) << "search index" << chemin << "unusable:" << erreur.message();
        return std::nullopt;
    }
}

std::optional<IndexRecherchePersistant> IndexRecherchePersistant::ouvrirOuConstruire(SqliteConnection &pack,
                                                                                     bool ignorerAccents)
{
    if (auto index = ouvrir(pack, ignorerAccents))
        return index;
    // The failed opening does not say why it failed. Without a key the file could not be
    // encrypted, so no build is tried.
    const QByteArray cle = cleBrute(pack);
    if (cle.isEmpty())
        return std::nullopt;
    const QString chemin = cheminPour(pack.path(), ignorerAccents);
    try {
        if (!construire(pack, cle, ignorerAccents, chemin))
            return std::nullopt;
    } catch (const SefaluError &erreur) {
        qCInfo(lcRecherche) << "search index" << chemin << "not built:" << erreur.message();
        return std::nullopt;
    }
    // Reading every verse filled the page cache with the whole Bible, and the word lists' growth
    // left freed blocks in this thread's arena: the index answers from now on.
    sqlite3_db_release_memory(pack.handle());
    rendreMemoireLibre();
    // Opens the new file with the full checks, so a fresh index and an old one reach the caller by
    // the same path.
    return ouvrir(pack, ignorerAccents);
}

bool IndexRecherchePersistant::construire(SqliteConnection &pack, const QByteArray &cle, bool ignorerAccents,
                                          const QString &chemin)
{
    // Read before the verses: if the Bible is replaced during the build, the index carries the
    // earlier identity and the next opening rejects it.
    const std::optional<IdentitePack> identite = IdentitePack::lire(pack.path());
    if (!identite)
        return false;
    const CorrespondanceTexte regle(ignorerAccents);

    // The rows and order of the search query itself: only verses whose book exists, canonical order.
    struct Cle
    {
        qint64 livreId, chapitre, verset;
        bool operator==(const Cle &) const = default;
    };
    // Positions serve as identifiers: a place's position in `lignes` is its ordinal, and a word's
    // position in `listes` is its id, which is also its rank in `mots`.
    QList<Cle> lignes;
    std::set<std::tuple<qint64, qint64, qint64>> vues;
    QList<Suite> suites;
    QHash<QByteArray, int> idsMots;
    QByteArray mots;
    std::vector<QByteArray> listes;
    auto statement = pack.prepare(QStringLiteral("SELECT v.livre_id, v.chapitre, v.verset, v.texte, l.testament\n"
                                                 "FROM versets v\n"
                                                 "JOIN livres l ON l.id = v.livre_id\n"
                                                 "ORDER BY l.ordre, v.chapitre, v.verset, v.livre_id"));
    while (statement.step()) {
        // SQLite lets any row hold any type. A converted value might no longer match its own row
        // when the page is read back, so one odd row gives up the whole index.
        for (int colonne : {0, 1, 2}) {
            if (statement.value(colonne).typeId() != QMetaType::LongLong)
                return false;
        }
        for (int colonne : {3, 4}) {
            if (statement.value(colonne).typeId() != QMetaType::QString)
                return false;
        }
        const QString texte = statement.text(3);
        if (texte.contains(QChar(0)))
            return false;
        const auto ordinal = quint32(lignes.size());
        const Cle place{statement.int64(0), statement.int64(1), statement.int64(2)};
        // A page's rows are read back by this key: it must name one verse.
        if (!vues.insert({place.livreId, place.chapitre, place.verset}).second)
            return false;
        // A run is a stretch of consecutive ordinals in one book: books of 3 and 2 verses give [0,
        // 3) and [3, 5). A book can own several runs, because two books with the same `ordre` come
        // out interleaved by chapter and verse.
        if (suites.isEmpty() || suites.last().livreId != place.livreId)
            suites.append({ordinal, ordinal, place.livreId, statement.text(4)});
        suites.last().fin = ordinal + 1;
        lignes.append(place);

        // The search term goes through the same rule in rechercher; both sides must be folded
        // alike for a byte comparison to find them.
        const QByteArray forme = regle.forme(texte);
        for (qsizetype i = 0; i < forme.size();) {
            if (CorrespondanceTexte::separeMots(forme.at(i))) {
                ++i;
                continue;
            }
            qsizetype fin = i;
            while (fin < forme.size() && !CorrespondanceTexte::separeMots(forme.at(fin)))
                ++fin;
            const QByteArray mot = forme.mid(i, fin - i);
            i = fin;
            auto trouve = idsMots.constFind(mot);
            if (trouve == idsMots.cend()) {
                // The id is taken before the list is added, so it equals the new list's position.
                // Adding the word to `mots` in the same step keeps ids and vocabulary in the same
                // order.
                trouve = idsMots.insert(mot, int(listes.size()));
                listes.emplace_back();
                mots += mot;
                mots += '\0';
            }
            // Taken after the possible emplace_back, which may move the lists. Ordinals only grow,
            // so comparing with the last four bytes is enough to record a verse once when it
            // repeats the word.
            QByteArray &liste = listes.at(std::size_t(*trouve));
            if (liste.isEmpty() || ordinalA(liste.constData() + liste.size() - 4) != ordinal)
                ajouterOrdinal(liste, ordinal);
        }
    }

    const QFileInfo cible(chemin);
    StockagePrive::preparerDossier(cible.absolutePath());
    // One build of this index at a time holds the lock (the app and the command line may both
    // build it); its holder knows that a temporary file of this index still lying here was left
    // by a build that died (a crash, a kill) and removes it. A lock left by a dead process is
    // taken over; a live holder's is never, however long its build takes. When another build
    // holds it, this one goes on without the sweep: either file renamed last is a whole index.
    QLockFile verrou(chemin + QStringLiteral(".lock"));
    verrou.setStaleLockTime(0);
    if (verrou.tryLock(0)) {
        const QDir dossier = cible.absoluteDir();
        // The trailing star also catches the "-journal" file of a temporary database.
        for (const QString &reste :
             dossier.entryList({cible.fileName() + QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden)) {
            if (QFile::remove(dossier.filePath(reste)))
                qCInfo(lcRecherche) << "search index: removed" << reste << "left by an interrupted build";
        }
    }
    // The random part keeps simultaneous builds from writing to the same file; 255 becomes
    // 00000000000000ff. The file sits beside its target so that the rename stays within one file
    // system.
    const QString temporaire =
        chemin + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    // Runs on every way out, exceptions included, until it is dismissed after the rename.
    auto nettoyage = qScopeGuard([&] {
        for (const char *suffixe : {"", "-journal"})
            QFile::remove(temporaire + QLatin1String(suffixe));
    });
    {
        // The enclosing block closes the connection, and its statements before it, ahead of the
        // rename: the file put in place is complete.
        SqliteConnection sortie(temporaire, SqliteConnection::Mode::ReadWriteCreate);
        StockagePrive::resserrerSiPresent(temporaire);
        // Set before anything is written, so the pages are encrypted from the first one.
        sortie.setKey(ClesDerivees::formeBrute(cle));
        // A failed build removes the file: nothing to roll back to.
        sortie.queryValue(QStringLiteral("PRAGMA journal_mode = OFF"));
        // One transaction for all the inserts spares a commit for each verse and word.
        sortie.transaction([&] {
            sortie.execute(
                QStringLiteral("CREATE TABLE pack (taille INTEGER, modifie INTEGER, sel BLOB, sans_accents INTEGER, "
                               "nb_versets INTEGER);"
                               "CREATE TABLE suites (premiere INTEGER, fin INTEGER, livre_id INTEGER, testament TEXT);"
                               "CREATE TABLE versets (ordinal INTEGER PRIMARY KEY, livre_id INTEGER, chapitre INTEGER, "
                               "verset INTEGER);"
                               "CREATE TABLE mots (id INTEGER PRIMARY KEY, versets BLOB NOT NULL);"
                               "CREATE TABLE vocabulaire (mots BLOB NOT NULL);"));
            sortie.execute(
                QStringLiteral("INSERT INTO pack VALUES (?, ?, ?, ?, ?)"),
                {identite->taille, identite->modifieMs, identite->sel, ignorerAccents ? 1 : 0, qint64(lignes.size())});
            // Prepared once and reused. SQLite refuses new bindings on a statement that has been
            // stepped and not reset, hence the reset after each row.
            auto suite = sortie.prepare(QStringLiteral("INSERT INTO suites VALUES (?, ?, ?, ?)"));
            for (const Suite &s : std::as_const(suites)) {
                suite.bindAll({s.premiere, s.fin, s.livreId, s.testament});
                suite.execute();
                suite.reset();
            }
            auto verset = sortie.prepare(QStringLiteral("INSERT INTO versets VALUES (?, ?, ?, ?)"));
            for (qsizetype i = 0; i < lignes.size(); ++i) {
                const Cle &c = lignes.at(i);
                // The ordinal is an INTEGER PRIMARY KEY, thus the rowid itself: chercher finds a
                // verse without a separate index.
                verset.bindAll({qint64(i), c.livreId, c.chapitre, c.verset});
                verset.execute();
                verset.reset();
            }
            auto mot = sortie.prepare(QStringLiteral("INSERT INTO mots VALUES (?, ?)"));
            for (std::size_t i = 0; i < listes.size(); ++i) {
                mot.bindAll({qint64(i), listes.at(i)});
                mot.execute();
                mot.reset();
            }
            sortie.execute(QStringLiteral("INSERT INTO vocabulaire VALUES (?)"), {mots});
            sortie.setUserVersion(version);
        });
    }
    // rename(2) replaces the old index at once: a reader opens the old file or the new one.
    if (std::rename(QFile::encodeName(temporaire).constData(), QFile::encodeName(chemin).constData()) != 0)
        return false;
    // The temporary name no longer exists, so there is nothing left to remove.
    nettoyage.dismiss();
    return true;
}

std::optional<ResultatRecherche> IndexRecherchePersistant::rechercher(SqliteConnection &pack, const QString &texte,
                                                                      std::optional<int> livreId, int page,
                                                                      const std::optional<QString> &testament) const
{
    if (CorrespondanceTexte::demandeSql(texte))
        return std::nullopt;
    // An empty form would match every word, and a form with a separator cannot lie inside a single
    // word; both are left to the caller.
    const QByteArray cherche = m_regle.forme(texte);
    if (cherche.isEmpty() ||
        std::any_of(cherche.cbegin(), cherche.cend(), [](char c) { return CorrespondanceTexte::separeMots(c); }))
        return std::nullopt;

    try {
        return chercher(pack, cherche, livreId, page, testament);
    } catch (const SefaluError &erreur) {
        // A page of the index that no longer reads: the caller answers, and the next open builds it again.
        const QString chemin = m_index->path();
        qCInfo(lcRecherche) << "search index" << chemin << "damaged, set aside:" << erreur.message();
        QFile::remove(chemin);
        return std::nullopt;
    }
}

// Works in three steps: mark the matching verses in a bitmap, count them within the filters while
// noting the page's ordinals, then load those rows. The total covers all matches, not just the
// page. The bitmap is rounded up to whole 64-bit words: 70 verses take (70 + 63) / 64 = 2.
ResultatRecherche IndexRecherchePersistant::chercher(SqliteConnection &pack, const QByteArray &cherche,
                                                     std::optional<int> livreId, int page,
                                                     const std::optional<QString> &testament) const
{
    // The words that hold the term, their verses OR-ed together.
    std::vector<quint64> trouves(std::size_t((m_nbVersets + 63) / 64), 0);
    auto versetsDuMot = m_index->prepare(QStringLiteral("SELECT versets FROM mots WHERE id = ?"));
    const char *const base = m_mots.constData();
    const char *position = base;
    const char *const limite = base + m_mots.size();
    while (position < limite) {
        // Searching the vocabulary as one block finds the term anywhere in a word: "mour" finds
        // "amour".
        const void *occurrence =
            memmem(position, std::size_t(limite - position), cherche.constData(), std::size_t(cherche.size()));
        if (!occurrence)
            break;
        const auto decalage = qint64(static_cast<const char *>(occurrence) - base);
        // The word is the last one starting at or before the match. With starts 0, 3 and 16, a
        // match at 6 makes upper_bound point to index 2, so the word is 1.
        const auto mot = std::size_t(std::upper_bound(m_debutsMots.cbegin(), m_debutsMots.cend(), decalage) -
                                     m_debutsMots.cbegin() - 1);
        versetsDuMot.bind(1, qint64(mot));
        if (versetsDuMot.step()) {
            const QByteArray liste = versetsDuMot.value(0).toByteArray();
            // Bytes short of a full ordinal are ignored, and the bound test keeps a damaged list
            // from writing outside the bitmap. Ordinal 70 sets bit 6 of word 1.
            for (qsizetype i = 0; i + 4 <= liste.size(); i += 4) {
                const quint32 ordinal = ordinalA(liste.constData() + i);
                if (ordinal < m_nbVersets)
                    trouves[ordinal / 64] |= quint64(1) << (ordinal % 64);
            }
        }
        versetsDuMot.reset();
        // Skips to the next word: a second occurrence in this one would only read the same list
        // again.
        position = mot + 1 < m_debutsMots.size() ? base + m_debutsMots[mot + 1] : limite;
    }

    ResultatRecherche resultat;
    resultat.page = page;
    // Pages count from 1, so page 1 starts at rank 0 and page 3 skips two full pages.
    const qint64 premier = qint64(page - 1) * ResultatRecherche::parPage;
    QList<qint64> ordinauxPage;
    qint64 total = 0;
    // Each run has one book and one testament, so the filters accept or drop it whole. When both
    // are given, both must match.
    for (const Suite &suite : m_suites) {
        if ((testament && suite.testament != *testament) || (livreId && suite.livreId != *livreId))
            continue;
        // Advances to the next 64-bit boundary or the end of the run: a run [60, 130) is read as
        // 4, 64 and 2 verses.
        for (qint64 o = suite.premiere; o < suite.fin;) {
            const quint64 mot = trouves[std::size_t(o / 64)] >> (o % 64);
            const qint64 dansMot = std::min<qint64>(64 - o % 64, suite.fin - o);
            // Shifting a 64-bit value by 64 is undefined in C++, so a full word gets its mask
            // separately.
            const quint64 masque = dansMot == 64 ? ~quint64(0) : ((quint64(1) << dansMot) - 1);
            quint64 bits = mot & masque;
            const int compte = std::popcount(bits);
            // Matches are listed one by one only where they can touch the page; elsewhere the
            // popcount is enough. If 10 are counted, 5 more are here and the page starts at rank
            // 12, the first two are passed over and the others are kept while there is room.
            if (total + compte > premier && ordinauxPage.size() < ResultatRecherche::parPage) {
                // Each turn clears the lowest set bit. The word was shifted so that bit 0 stands
                // for verse `o`, hence the addition. The total still grows once the page is full.
                for (; bits; bits &= bits - 1) {
                    const qint64 rang = total++;
                    if (rang >= premier && ordinauxPage.size() < ResultatRecherche::parPage)
                        ordinauxPage.append(o + std::countr_zero(bits));
                }
            } else {
                total += compte;
            }
            o += dansMot;
        }
    }
    resultat.total = int(total);
    resultat.nbPages = ResultatRecherche::pagesPour(resultat.total);

    // The page's rows from the Bible itself, as the SQL query gives them.
    auto ligne = m_index->prepare(QStringLiteral("SELECT livre_id, chapitre, verset FROM versets WHERE ordinal = ?"));
    auto verset = pack.prepare(QStringLiteral("SELECT v.livre_id, v.chapitre, v.verset, v.texte, l.nom AS livre_nom\n"
                                              "FROM versets v\n"
                                              "JOIN livres l ON l.id = v.livre_id\n"
                                              "WHERE v.livre_id = ? AND v.chapitre = ? AND v.verset = ?"));
    // The ordinals were collected in canonical order, so the rows need no sorting.
    for (const qint64 ordinal : std::as_const(ordinauxPage)) {
        ligne.bind(1, ordinal);
        // A missing row raises an error instead of giving a page shorter than the total announces.
        if (!ligne.step())
            throw StateError(QStringLiteral("search index without verse %1").arg(ordinal), GenreErreur::Inconnue);
        verset.bindAll({ligne.int64(0), ligne.int64(1), ligne.int64(2)});
        if (!verset.step())
            throw StateError(QStringLiteral("search index names a verse the Bible lacks"), GenreErreur::Inconnue);
        // Read before the reset, which ends access to the current row.
        resultat.resultats.append(verset.row());
        ligne.reset();
        verset.reset();
    }
    return resultat;
}
