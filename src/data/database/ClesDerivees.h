#pragma once

#include "SqliteConnection.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// SQLCipher derives a Bible file's key from the installation's pass phrase and the file's salt
// through a slow key derivation (about 150 ms here), on every open. The derived key itself
// opens the file at once (its "x'…'" raw form): it is kept per file in a private file beside
// the installation settings, which already hold the pass phrase, so nothing new is exposed.

// What tells a Bible file from its replacement: size, time of change and salt (the first 16
// bytes of a SQLCipher file).
struct IdentitePack
{
    qint64 taille = 0;
    qint64 modifieMs = 0;
    QByteArray sel;

    bool operator==(const IdentitePack &) const = default;

    // Nothing when the file cannot be read or is too short to hold a salt.
    static std::optional<IdentitePack> lire(const QString &chemin);
};

// The raw key of an open connection, kept with it: the search index of the same file is
// encrypted with it. Empty when the file was opened with the pass phrase alone.
struct CleBrutePack
{
    QByteArray cle; // the 32 bytes of the cipher key, never logged
};

// The cache file: one JSON entry per Bible file, written whole to a temporary file renamed in
// place, readable by its owner only. An entry holds the file's identity, a fingerprint of the
// pass phrase (an HMAC keyed by it: another installation key misses) and the derived key.
// A damaged file reads as empty and is rewritten at the next derivation.
class CacheClesDerivees
{
public:
    explicit CacheClesDerivees(QString fichier);

    std::optional<QByteArray> trouver(const QString &pack, const IdentitePack &identite,
                                      const QByteArray &phrase) const;
    // Keeps `cle` for the pack, replacing its old entry; entries of files that are gone are
    // dropped. Quiet on failure (a read-only place): the key is derived again next time.
    void retenir(const QString &pack, const IdentitePack &identite, const QByteArray &phrase, const QByteArray &cle);

    static constexpr int version = 1;

private:
    QString m_fichier;
};

namespace ClesDerivees {
// The cipher key SQLCipher derives for `sel` from `phrase`, with the key derivation settings
// of `connexion` (keyed with the pass phrase, no page read yet). Empty when those settings are
// not ones this code can reproduce.
QByteArray deriver(SqliteConnection &connexion, const QByteArray &phrase, const QByteArray &sel);

// The raw-key form SQLCipher takes in place of a pass phrase.
QByteArray formeBrute(const QByteArray &cle, const QByteArray &sel = {});

// How a connection got its key.
enum class Provenance {
    Cache, // the kept derived key
    Derivee, // derived now, and kept
    Phrase, // the pass phrase alone: the derived key did not decrypt the file (another key, an
    // older format, no Bible), or the file has no salt to derive with
};

struct Ouverture
{
    std::shared_ptr<SqliteConnection> connexion;
    Provenance provenance = Provenance::Phrase;
};

// Opens `chemin` keyed by `phrase`: with the cached derived key when it still decrypts the
// file, otherwise deriving it once and caching it (when `fichierCache` is given) if the result
// decrypts the file. A file it cannot decrypt either way is opened with the pass phrase as
// before, so that the caller's first statement reports it as usual. The derived key of the
// returned connection is kept in its CleBrutePack.
Ouverture ouvrir(const QString &chemin, SqliteConnection::Mode mode, const QByteArray &phrase,
                 const QString &fichierCache);
} // namespace ClesDerivees
