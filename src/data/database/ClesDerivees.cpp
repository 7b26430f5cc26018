/*
 * Opens an encrypted Bible file while avoiding the slow key derivation when a derived key is
 * already cached. ouvrir reads the file's identity, looks for a matching cache entry and tests
 * that key on the file; failing that, it derives the key, tests it and stores it. When no derived
 * key works, it returns a connection keyed with the pass phrase, untested. The cache is a JSON
 * file reread on each lookup and rewritten on each store, under one mutex shared by the whole
 * process.
 */
#include "ClesDerivees.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "platform/StockagePrive.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QSaveFile>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace {
constexpr qsizetype kTailleSel = 16;
// Used both as the length asked of the derivation and as the check on a key read back from the
// cache.
constexpr qsizetype kTailleCle = 32;
// Entries kept at most: a few Bibles per reader, and the files of tests and tools.
constexpr std::size_t kEntreesMax = 32;

// One process may open several Bibles at once, each on its own thread.
QMutex &verrouCache()
{
    // Shared by all CacheClesDerivees objects, since each call to ouvrir builds its own on what
    // may be the same file.
    static QMutex verrou;
    return verrou;
}

QByteArray empreinte(const QByteArray &phrase, const QByteArray &sel)
{
    // The pass phrase is the HMAC key and the salt is part of the message, so one phrase gives a
    // different fingerprint for each salt.
    return QMessageAuthenticationCode::hash(QByteArrayLiteral("sefalu derived bible key ") + sel, phrase,
                                            QCryptographicHash::Sha256)
        .toHex();
}

// Gives an empty object when there is nothing usable, which callers test with empty(). They must
// hold verrouCache().
nlohmann::json lireCache(const QString &fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return nlohmann::json::object();
    // A few entries: anything much larger is no cache of ours.
    const QByteArray contenu = f.read(256 * 1024);
    // With exceptions off, malformed text, including a file cut at the read limit, gives a
    // discarded value. is_object() must be tested first, because value() throws on anything but an
    // object.
    nlohmann::json racine = nlohmann::json::parse(contenu.cbegin(), contenu.cend(), nullptr, false);
    if (!racine.is_object() || racine.value("version", 0) != CacheClesDerivees::version || !racine.contains("packs") ||
        !racine["packs"].is_array())
        return nlohmann::json::object();
    return racine;
}

bool ouvreLeFichier(SqliteConnection &connexion)
{
    try {
        // Setting a key does not check it; only reading a page does, and this query forces that.
        // False stands for any SefaluError, not just a wrong key.
        connexion.queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return true;
    } catch (const SefaluError &) {
        return false;
    }
}

std::shared_ptr<SqliteConnection> avecCle(const QString &chemin, SqliteConnection::Mode mode, const QByteArray &cle)
{
    auto connexion = std::make_shared<SqliteConnection>(chemin, mode);
    // The key must be set before the first statement that reads the file. It is either the pass
    // phrase or the text made by formeBrute.
    connexion->setKey(cle);
    return connexion;
}
} // namespace

std::optional<IdentitePack> IdentitePack::lire(const QString &chemin)
{
    QFile fichier(chemin);
    const QFileInfo info(chemin);
    if (!info.isFile() || !fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    IdentitePack identite;
    identite.sel = fichier.read(kTailleSel);
    // A shorter file gives fewer bytes without a read error, hence the test on the size.
    if (identite.sel.size() != kTailleSel)
        return std::nullopt;
    identite.taille = info.size();
    identite.modifieMs = info.lastModified().toMSecsSinceEpoch();
    return identite;
}

CacheClesDerivees::CacheClesDerivees(QString fichier)
    : m_fichier(std::move(fichier))
{}

std::optional<QByteArray> CacheClesDerivees::trouver(const QString &pack, const IdentitePack &identite,
                                                     const QByteArray &phrase) const
{
    if (m_fichier.isEmpty())
        return std::nullopt;
    const QMutexLocker verrou(&verrouCache());
    const nlohmann::json racine = lireCache(m_fichier);
    if (racine.empty())
        return std::nullopt;
    const std::string chemin = QFileInfo(pack).absoluteFilePath().toStdString();
    for (const nlohmann::json &entree : racine["packs"]) {
        if (!entree.is_object() || entree.value("chemin", std::string()) != chemin)
            continue;
        // The first entry for this path decides, since retenir writes one per path. The defaults
        // make an incomplete entry miss: no size is -1, and a 16-byte salt is 32 hex digits, never
        // an empty text.
        if (entree.value("taille", qint64(-1)) != identite.taille ||
            entree.value("modifie", qint64(-1)) != identite.modifieMs ||
            entree.value("sel", std::string()) != identite.sel.toHex().toStdString() ||
            entree.value("empreinte", std::string()) != empreinte(phrase, identite.sel).toStdString())
            return std::nullopt;
        const QByteArray cle = QByteArray::fromHex(QByteArray::fromStdString(entree.value("cle", std::string())));
        // fromHex skips characters that are not hex digits, so a damaged value shows up as a wrong
        // length.
        if (cle.size() != kTailleCle)
            return std::nullopt;
        return cle;
    }
    return std::nullopt;
}

void CacheClesDerivees::retenir(const QString &pack, const IdentitePack &identite, const QByteArray &phrase,
                                const QByteArray &cle)
{
    if (m_fichier.isEmpty())
        return;
    // Held from the reading to the commit: two threads storing keys at once would otherwise each
    // write back a list without the other's entry.
    const QMutexLocker verrou(&verrouCache());
    const std::string chemin = QFileInfo(pack).absoluteFilePath().toStdString();
    nlohmann::json racine = lireCache(m_fichier);
    nlohmann::json packs = nlohmann::json::array();
    // The new entry goes first, so the limit cannot drop it. Kept entries follow in their old
    // order, and with 32 others still valid the last one, stored longest ago, falls out.
    packs.push_back({{"chemin", chemin},
                     {"taille", identite.taille},
                     {"modifie", identite.modifieMs},
                     {"sel", identite.sel.toHex().toStdString()},
                     {"empreinte", empreinte(phrase, identite.sel).toStdString()},
                     {"cle", cle.toHex().toStdString()}});
    if (!racine.empty()) {
        for (const nlohmann::json &entree : racine["packs"]) {
            if (packs.size() >= kEntreesMax)
                break;
            if (!entree.is_object() || !entree.contains("chemin") || !entree["chemin"].is_string())
                continue;
            const std::string autre = entree["chemin"].get<std::string>();
            if (autre != chemin && QFileInfo::exists(QString::fromStdString(autre)))
                packs.push_back(entree);
        }
    }
    const std::string contenu = nlohmann::json{{"version", version}, {"packs", packs}}.dump();
    try {
        StockagePrive::preparerDossier(QFileInfo(m_fichier).absolutePath());
        QSaveFile sortie(m_fichier);
        // Permissions are narrowed before the key is written. The target is replaced only by
        // commit(); if an earlier step fails, QSaveFile discards its temporary file and the old
        // cache stays.
        if (sortie.open(QIODevice::WriteOnly) && sortie.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
            sortie.write(contenu.data(), qint64(contenu.size())) == qint64(contenu.size()) && sortie.commit())
            return;
        qCDebug(lcDatabase) << "derived keys not kept in" << m_fichier << ":" << sortie.errorString();
    } catch (const SefaluError &erreur) {
        qCDebug(lcDatabase) << "derived keys not kept in" << m_fichier << ":" << erreur.message();
    }
}

namespace ClesDerivees {
QByteArray deriver(SqliteConnection &connexion, const QByteArray &phrase, const QByteArray &sel)
{
    // The settings SQLCipher itself would use for this file (its defaults, nothing is set).
    const int iterations = connexion.queryValue(QStringLiteral("PRAGMA kdf_iter")).toInt();
    const QString algorithme = connexion.queryValue(QStringLiteral("PRAGMA cipher_kdf_algorithm")).toString();
    const EVP_MD *hachage = nullptr;
    if (algorithme == QLatin1String("PBKDF2_HMAC_SHA512"))
        hachage = EVP_sha512();
    else if (algorithme == QLatin1String("PBKDF2_HMAC_SHA256"))
        hachage = EVP_sha256();
    else if (algorithme == QLatin1String("PBKDF2_HMAC_SHA1"))
        hachage = EVP_sha1();
    // An unknown algorithm name leaves hachage null, and an unreadable iteration count converts to
    // 0; both end in an empty key, which ouvrir treats as pass phrase only.
    if (!hachage || iterations < 1 || sel.size() != kTailleSel)
        return {};
    QByteArray cle(kTailleCle, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(phrase.constData(), int(phrase.size()),
                          reinterpret_cast<const unsigned char *>(sel.constData()), int(sel.size()), iterations,
                          hachage, int(cle.size()), reinterpret_cast<unsigned char *>(cle.data())) != 1)
        return {};
    return cle;
}

QByteArray formeBrute(const QByteArray &cle, const QByteArray &sel)
{
    // A 32-byte key and a 16-byte salt give 64 + 32 = 96 hex digits, 99 characters with x and the
    // quotes. Without a salt it is 67.
    return QByteArrayLiteral("x'") + cle.toHex() + sel.toHex() + QByteArrayLiteral("'");
}

Ouverture ouvrir(const QString &chemin, SqliteConnection::Mode mode, const QByteArray &phrase,
                 const QString &fichierCache)
{
    const std::optional<IdentitePack> identite = IdentitePack::lire(chemin);
    // Also the path for a file that does not exist yet: there is no salt to derive with.
    if (!identite)
        return {avecCle(chemin, mode, phrase), Provenance::Phrase};
    const auto garderCle = [](SqliteConnection &connexion, const QByteArray &cle) {
        connexion.derive<CleBrutePack>([&](SqliteConnection &) { return CleBrutePack{cle}; });
    };
    CacheClesDerivees cache(fichierCache);
    // A cached key that fails to open the file is not an error: control falls through to a new
    // derivation, whose entry replaces it. With an empty cache path this lookup misses every time.
    if (const std::optional<QByteArray> cle = cache.trouver(chemin, *identite, phrase)) {
        auto connexion = avecCle(chemin, mode, formeBrute(*cle, identite->sel));
        if (ouvreLeFichier(*connexion)) {
            garderCle(*connexion, *cle);
            return {connexion, Provenance::Cache};
        }
    }
    // Serves twice: deriver reads the cipher settings from it, and it is the connection returned
    // if the derived key cannot be used.
    auto parPhrase = avecCle(chemin, mode, phrase);
    const QByteArray cle = deriver(*parPhrase, phrase, identite->sel);
    if (cle.isEmpty())
        return {parPhrase, Provenance::Phrase};
    auto connexion = avecCle(chemin, mode, formeBrute(cle, identite->sel));
    if (!ouvreLeFichier(*connexion))
        return {parPhrase, Provenance::Phrase}; // another key, an older format, not a Bible: the caller tells which
    // Stored only after the key has opened the file, so a wrong pass phrase leaves no entry
    // behind.
    cache.retenir(chemin, *identite, phrase, cle);
    garderCle(*connexion, cle);
    return {connexion, Provenance::Derivee};
}
} // namespace ClesDerivees
