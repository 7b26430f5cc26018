/*
 * Reads typed members out of a JSON object and turns a mismatch into an InvalidInputError. The
 * readers share one lookup that folds absent and null into a null pointer, then check the JSON
 * type before converting. The required text read is the optional one plus a refusal of an empty
 * optional. An empty string counts as present and passes both.
 */
#include "ChampsJson.h"

#include "core/errors/SefaluError.h"

namespace ChampsJson {
namespace {
[[noreturn]] void typeInattendu(const char *document, const char *cle, const char *attendu)
{
    throw InvalidInputError(QStringLiteral("%1 : \"%2\" doit être %3")
                                .arg(QString::fromUtf8(document), QLatin1StringView(cle), QString::fromUtf8(attendu)));
}

const nlohmann::json *valeur(const nlohmann::json &objet, const char *cle)
{
    const auto it = objet.find(cle);
    if (it == objet.end() || it->is_null())
        return nullptr;
    return &*it;
}
} // namespace

// To be called before the field reads: on a value that is not an object `find` gives end(), so
// each field would merely look absent.
void exigerObjet(const nlohmann::json &objet, const char *document)
{
    if (!objet.is_object())
        throw InvalidInputError(QStringLiteral("%1 : un élément n'est pas un objet").arg(QString::fromUtf8(document)));
}

QString texteRequis(const nlohmann::json &objet, const char *cle, const char *document)
{
    const std::optional<QString> texte = texteOptionnel(objet, cle, document);
    if (!texte)
        typeInattendu(document, cle, "un texte");
    return *texte;
}

std::optional<QString> texteOptionnel(const nlohmann::json &objet, const char *cle, const char *document)
{
    const nlohmann::json *champ = valeur(objet, cle);
    if (!champ)
        return std::nullopt;
    if (!champ->is_string())
        typeInattendu(document, cle, "un texte");
    return QString::fromStdString(champ->get<std::string>());
}

std::optional<double> nombreOptionnel(const nlohmann::json &objet, const char *cle, const char *document)
{
    const nlohmann::json *champ = valeur(objet, cle);
    if (!champ)
        return std::nullopt;
    // Integers pass as well as reals: 4 is read as 4.0, while the text "4" is refused.
    if (!champ->is_number())
        typeInattendu(document, cle, "un nombre");
    return champ->get<double>();
}
} // namespace ChampsJson
