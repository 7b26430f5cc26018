#include "LangueBibleInfo.h"

#include "RowFields.h"
#include "core/errors/SefaluError.h"
#include "data/database/SeedLanguesInstallees.h"

#include <nlohmann/json.hpp>

namespace {
[[noreturn]] void typeInattendu(const char *cle, const char *attendu)
{
    throw InvalidInputError(QStringLiteral("Catalogue des bibles : \"%1\" doit être %2")
                                .arg(QLatin1StringView(cle), QLatin1StringView(attendu)));
}

QString texteRequis(const nlohmann::json &entree, const char *cle)
{
    const auto it = entree.find(cle);
    if (it == entree.end() || !it->is_string())
        typeInattendu(cle, "un texte");
    return QString::fromStdString(it->get<std::string>());
}

// Absent and null mean the same: no value.
const nlohmann::json *optionnel(const nlohmann::json &entree, const char *cle)
{
    const auto it = entree.find(cle);
    if (it == entree.end() || it->is_null())
        return nullptr;
    return &*it;
}
} // namespace

LangueBibleInfo LangueBibleInfo::fromMap(const SqlRow &row)
{
    LangueBibleInfo langue;
    langue.code = RowFields::texte(row, QStringLiteral("code"));
    langue.label = RowFields::texte(row, QStringLiteral("label"));
    langue.nom = RowFields::texte(row, QStringLiteral("nom"));
    langue.seulementNt = RowFields::entier(row, QStringLiteral("seulement_nt")) == 1;
    langue.embarquee = RowFields::entier(row, QStringLiteral("embarquee")) == 1;
    langue.installee = true;
    return langue;
}

SqlRow LangueBibleInfo::toMap(const QDateTime &dateInstallation) const
{
    return {
        {QStringLiteral("code"), code},
        {QStringLiteral("nom"), nom},
        {QStringLiteral("label"), label},
        {QStringLiteral("seulement_nt"), seulementNt ? 1 : 0},
        {QStringLiteral("embarquee"), embarquee ? 1 : 0},
        {QStringLiteral("date_installation"), dateInstallation.toUTC().toString(Qt::ISODateWithMs)},
    };
}

LangueBibleInfo LangueBibleInfo::fromJson(const nlohmann::json &entree)
{
    if (!entree.is_object())
        throw InvalidInputError(QStringLiteral("Catalogue des bibles : une entrée n'est pas un objet"));
    LangueBibleInfo langue;
    langue.code = texteRequis(entree, "code");
    langue.nom = texteRequis(entree, "nom");
    if (const auto *label = optionnel(entree, "label")) {
        if (!label->is_string())
            typeInattendu("label", "un texte");
        langue.label = QString::fromStdString(label->get<std::string>());
    } else {
        langue.label = langue.nom;
    }
    const auto seulementNt = entree.find("seulement_nt");
    langue.seulementNt = seulementNt != entree.end() && seulementNt->is_boolean() && seulementNt->get<bool>();
    if (const auto *dbUrl = optionnel(entree, "db_url")) {
        if (!dbUrl->is_string())
            typeInattendu("db_url", "un texte");
        langue.dbUrl = QString::fromStdString(dbUrl->get<std::string>());
    }
    if (const auto *taille = optionnel(entree, "taille_mb")) {
        if (!taille->is_number())
            typeInattendu("taille_mb", "un nombre");
        langue.tailleMb = taille->get<double>();
    }
    return langue;
}

LangueBibleInfo LangueBibleInfo::copyWith(bool installeeCopie) const
{
    LangueBibleInfo copie = *this;
    copie.installee = installeeCopie;
    return copie;
}

const QList<LangueBibleInfo> &LangueBibleInfo::languesEmbarquees()
{
    static const QList<LangueBibleInfo> langues = [] {
        QList<LangueBibleInfo> liste;
        for (const LangueInstalleeSeed &seed : seedLanguesInstallees()) {
            LangueBibleInfo langue;
            langue.code = seed.code;
            langue.label = seed.label;
            langue.nom = seed.nom;
            langue.seulementNt = seed.seulementNt;
            langue.embarquee = true;
            langue.installee = true;
            liste.append(langue);
        }
        return liste;
    }();
    return langues;
}
