/*
 * Reads and writes the catalogue of a copy folder. lire looks for three independent parts, the
 * list of Bibles, an audio index per language folder and the index of treatises, and gathers those
 * present. A part that is there but unreadable fails the whole reading as damaged, while a folder
 * with none of them is not a copy. biblesVersOctets writes the keys that biblesDepuisJson checks,
 * so a list can go out and come back. The Bible files themselves are not opened here, nor compared
 * with their listed size and digest.
 */
#include "CatalogueCopie.h"

#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "core/utils/CodeSimple.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {
// A catalogue bigger than this is not one.
constexpr qint64 octetsCatalogueMax = 4 * 1024 * 1024;

// The size is checked before reading, so an oversized file is not loaded: 4,194,304 bytes pass,
// one more does not. A file that cannot be opened gives the same CopieEndommagee error, which is
// why lire tests existence first.
QByteArray lireBorne(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly) || fichier.size() > octetsCatalogueMax)
        throw StateError(QStringLiteral("Catalogue illisible : %1").arg(chemin), GenreErreur::CopieEndommagee);
    return fichier.readAll();
}

// Null counts as absent. A wrong type fails even for an optional key, and an empty text satisfies
// a required one.
QString texte(const nlohmann::json &objet, const char *cle, bool requis)
{
    const auto valeur = objet.find(cle);
    if (valeur == objet.end() || valeur->is_null()) {
        if (requis)
            throw InvalidInputError(QStringLiteral("clé \"%1\" manquante").arg(QLatin1StringView(cle)));
        return {};
    }
    if (!valeur->is_string())
        throw InvalidInputError(QStringLiteral("clé \"%1\" : pas un texte").arg(QLatin1StringView(cle)));
    return QString::fromStdString(valeur->get<std::string>());
}
} // namespace

// The code "fr" gives "bibles/bible_fr.db". The code goes in as given, so biblesDepuisJson checks
// its form before calling this.
QString CatalogueCopie::fichierBible(const QString &code)
{
    return QStringLiteral("bibles/bible_%1.db").arg(code);
}

// The pointer leads into `bibles`: it is valid only while the catalogue lives and that list is not
// changed.
const BibleCopie *CatalogueCopie::bible(const QString &code) const
{
    const auto trouvee =
        std::find_if(bibles.cbegin(), bibles.cend(), [&code](const BibleCopie &b) { return b.langue.code == code; });
    return trouvee == bibles.cend() ? nullptr : &*trouvee;
}

// All or nothing: the first bad entry throws and no partial list comes back. An empty array is
// valid and gives an empty list.
QList<BibleCopie> CatalogueCopie::biblesDepuisJson(const nlohmann::json &document)
{
    if (!document.is_array())
        throw InvalidInputError(QStringLiteral("le catalogue n'est pas un tableau"));
    QList<BibleCopie> bibles;
    for (const nlohmann::json &entree : document) {
        if (!entree.is_object())
            throw InvalidInputError(QStringLiteral("entrée qui n'est pas un objet"));
        BibleCopie bible;
        bible.langue.code = texte(entree, "code", true);
        if (!estCodeSimple(bible.langue.code, longueurMaximaleCode))
            throw InvalidInputError(QStringLiteral("code de langue invalide"));
        bible.langue.nom = texte(entree, "nom", true);
        bible.langue.label = texte(entree, "label", false);
        // A label that is missing, null or empty falls back to the name.
        if (bible.langue.label.isEmpty())
            bible.langue.label = bible.langue.nom;
        // More lenient than the other keys: an absent value, or one that is not a boolean such as
        // 1 or "true" in quotes, counts as false instead of failing.
        const auto nt = entree.find("seulement_nt");
        bible.langue.seulementNt = nt != entree.end() && nt->is_boolean() && nt->get<bool>();
        // Only the one name a Bible of this code has: nothing that leads out of the folder.
        bible.fichier = texte(entree, "db_url", true);
        if (bible.fichier != fichierBible(bible.langue.code))
            throw InvalidInputError(QStringLiteral("fichier de Bible inattendu"));
        // Zero passes; 12.5 and "12" in quotes do not, since only a JSON integer is taken.
        const auto taille = entree.find("taille");
        if (taille == entree.end() || !taille->is_number_integer() || taille->get<long long>() < 0)
            throw InvalidInputError(QStringLiteral("taille manquante ou invalide"));
        bible.taille = taille->get<long long>();
        // A character outside Latin-1 turns into '?' here and fails the test below. Capital
        // hexadecimal digits are refused too, so a digest has a single spelling and can be
        // compared byte for byte.
        bible.sha256 = texte(entree, "sha256", true).toLatin1();
        if (bible.sha256.size() != 64 || !std::all_of(bible.sha256.cbegin(), bible.sha256.cend(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            }))
            throw InvalidInputError(QStringLiteral("empreinte invalide"));
        // bible() stops at the first match, so a second entry with the same code could never be
        // reached.
        if (std::any_of(bibles.cbegin(), bibles.cend(),
                        [&bible](const BibleCopie &autre) { return autre.langue.code == bible.langue.code; }))
            throw InvalidInputError(QStringLiteral("langue en double"));
        bibles.append(std::move(bible));
    }
    return bibles;
}

QByteArray CatalogueCopie::biblesVersOctets(const QList<BibleCopie> &bibles)
{
    nlohmann::ordered_json liste = nlohmann::ordered_json::array();
    for (const BibleCopie &bible : bibles) {
        // Each inner pair is a key and its value, which makes the whole list one JSON object.
        // taille_mb is derived from taille and not read back: 5,000,000 bytes are about 4.768 MiB,
        // times 100 rounds to 477, written as 4.77.
        liste.push_back({{"code", bible.langue.code.toStdString()},
                         {"label", bible.langue.label.toStdString()},
                         {"nom", bible.langue.nom.toStdString()},
                         {"seulement_nt", bible.langue.seulementNt},
                         {"db_url", bible.fichier.toStdString()},
                         {"taille_mb", std::round(double(bible.taille) / (1024.0 * 1024.0) * 100) / 100},
                         {"taille", bible.taille},
                         {"sha256", bible.sha256.toStdString()}});
    }
    return QByteArray::fromStdString(liste.dump(1)) + '\n';
}

CatalogueCopie CatalogueCopie::lire(const QString &dossier)
{
    const QDir racine(dossier);
    CatalogueCopie catalogue;
    bool trouve = false;
    const QString cheminBibles = racine.filePath(QStringLiteral("bibles.json"));
    if (QFileInfo::exists(cheminBibles)) {
        trouve = true;
        const QByteArray octets = lireBorne(cheminBibles);
        // The last argument turns parse exceptions off: bad text gives a discarded value, tested
        // inside the try so that it ends in the same error as a bad entry.
        const nlohmann::json document = nlohmann::json::parse(octets.cbegin(), octets.cend(), nullptr, false);
        try {
            if (document.is_discarded())
                throw InvalidInputError(QStringLiteral("pas du JSON"));
            catalogue.bibles = biblesDepuisJson(document);
        } catch (const SefaluError &erreur) {
            throw StateError(QStringLiteral("Catalogue des Bibles de la copie endommagé : %1").arg(erreur.message()),
                             GenreErreur::CopieEndommagee);
        }
    }
    const QDir audio(racine.filePath(QStringLiteral("audio")));
    // An absent audio folder simply lists nothing.
    for (const QString &code : audio.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString chemin = audio.filePath(code + QLatin1Char('/') + QLatin1String(IndexAudio::nomFichier));
        // A folder without an index, or whose name is not a plain code, is passed over without
        // error; once an index is there, it has to be readable.
        if (!estCodeSimple(code, longueurMaximaleCode) || !QFileInfo::exists(chemin))
            continue;
        trouve = true;
        auto index = IndexAudio::depuisOctets(lireBorne(chemin));
        if (!index)
            throw StateError(QStringLiteral("Index audio de la copie endommagé : %1").arg(code),
                             GenreErreur::CopieEndommagee);
        catalogue.audio.insert(code, std::move(*index));
    }
    const QString cheminTraites = racine.filePath(QStringLiteral("traites"));
    // Testing for the index first keeps a copy without treatises from being taken for a damaged
    // one.
    if (QFileInfo::exists(QDir(cheminTraites).filePath(QLatin1String(TraitesGardes::nomIndex)))) {
        trouve = true;
        try {
            catalogue.traites = TraitesGardes::lireIndex(cheminTraites).value_or(QList<TraiteGarde>());
        } catch (const SefaluError &erreur) {
            throw StateError(QStringLiteral("Index des traités de la copie endommagé : %1").arg(erreur.message()),
                             GenreErreur::CopieEndommagee);
        }
    }
    // `trouve` records presence, not content: a folder whose bibles.json is an empty array is
    // still a copy.
    if (!trouve)
        throw StateError(QStringLiteral("Pas une copie : %1").arg(dossier), GenreErreur::PasUneCopie);
    return catalogue;
}
