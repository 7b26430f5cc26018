/*
 * Builds Bible language records from three sources: a row of the local database, an entry of the
 * server's catalogue and the list compiled into the application. The source decides `installee`:
 * rows and shipped languages set it, catalogue entries leave it false until `copyWith` marks a
 * copy. Only catalogue entries fill `dbUrl` and `tailleMb`.
 */
#include "LangueBibleInfo.h"

#include "ChampsJson.h"
#include "RowFields.h"
#include "core/constants/LanguesEmbarquees.h"
#include "core/errors/SefaluError.h"

#include <nlohmann/json.hpp>

namespace {
constexpr char document[] = "Catalogue des bibles";
} // namespace

LangueBibleInfo LangueBibleInfo::fromMap(const SqlRow &row)
{
    LangueBibleInfo langue;
    langue.code = RowFields::texte(row, QStringLiteral("code"));
    langue.label = RowFields::texte(row, QStringLiteral("label"));
    langue.nom = RowFields::texte(row, QStringLiteral("nom"));
    // Only 1 counts as true; another integer reads as false, while a missing column throws.
    langue.seulementNt = RowFields::entier(row, QStringLiteral("seulement_nt")) == 1;
    langue.embarquee = RowFields::entier(row, QStringLiteral("embarquee")) == 1;
    langue.installee = true;
    return langue;
}

// `installee`, `dbUrl` and `tailleMb` have no column: the row's existence already says the
// language is installed.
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
    ChampsJson::exigerObjet(entree, document);
    LangueBibleInfo langue;
    langue.code = ChampsJson::texteRequis(entree, "code", document);
    langue.nom = ChampsJson::texteRequis(entree, "nom", document);
    // A catalogue entry without a label shows its `nom` instead.
    langue.label = ChampsJson::texteOptionnel(entree, "label", document).value_or(langue.nom);
    const auto seulementNt = entree.find("seulement_nt");
    // The type is tested before `get<bool>`, which would throw on a number or a text; 1 and "true"
    // thus read as false.
    langue.seulementNt = seulementNt != entree.end() && seulementNt->is_boolean() && seulementNt->get<bool>();
    langue.dbUrl = ChampsJson::texteOptionnel(entree, "db_url", document);
    langue.tailleMb = ChampsJson::nombreOptionnel(entree, "taille_mb", document);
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
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<LangueBibleInfo> langues = [] {
        QList<LangueBibleInfo> liste;
        // The leading `::` reaches the global function; the bare name would find this method
        // itself.
        for (const LangueEmbarquee &seed : ::languesEmbarquees()) {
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
