/*
 * Converts reading plans and their chapter marks to and from database rows, and works out how many
 * chapters are due at a given moment. Local helpers handle what the typed row reads cannot, dates
 * and the JSON list of books, and report bad content as the same DatabaseError. Dates are written
 * by `horodatage` in both records and read back by one shared parser. For the schedule,
 * `joursEcoules` counts the days gone by and `chapitresAttendus` turns that count into a share of
 * the total.
 */
#include "PlanLecture.h"

#include "RowFields.h"
#include "core/errors/SefaluError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
constexpr qint64 msParJour = 86'400'000;

QDateTime dateDepuisTexte(const SqlRow &row, const QString &colonne)
{
    const QString texte = RowFields::texte(row, colonne);
    // A text without a zone is taken as local time, which matches what `horodatage` writes.
    QDateTime date = QDateTime::fromString(texte, Qt::ISODateWithMs);
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("colonne \"%1\" : date illisible \"%2\"").arg(colonne, texte));
    return date;
}

std::optional<QStringList> livresDepuisJson(const SqlRow &row)
{
    // `value` gives a null variant for a missing column too, so that case and a stored NULL both
    // mean a plan over every book.
    const QVariant valeur = row.value(QStringLiteral("livre_abreviations"));
    if (valeur.isNull())
        return std::nullopt;
    const QByteArray texte = RowFields::texte(row, QStringLiteral("livre_abreviations")).toUtf8();
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an array, so the check below refuses it along with valid JSON of another kind.
    const auto json = nlohmann::json::parse(texte.cbegin(), texte.cend(), nullptr, false);
    if (!json.is_array())
        throw DatabaseError(QStringLiteral("colonne \"livre_abreviations\" : tableau JSON attendu"));
    QStringList livres;
    for (const auto &livre : json) {
        if (!livre.is_string())
            throw DatabaseError(QStringLiteral("colonne \"livre_abreviations\" : textes attendus"));
        livres.append(QString::fromStdString(livre.get<std::string>()));
    }
    return livres;
}

// Keeps absent and empty apart, as `livresDepuisJson` does: no list becomes a null variant, an
// empty list "[]", and the books jo and 1co become ["jo","1co"].
QVariant livresEnJson(const std::optional<QStringList> &livres)
{
    if (!livres)
        return QVariant();
    auto json = nlohmann::json::array();
    for (const QString &livre : *livres)
        json.push_back(livre.toStdString());
    return QString::fromStdString(json.dump());
}
} // namespace

QString PlanLecture::horodatage(const QDateTime &instant)
{
    // The pattern drops the zone, so the instant must be made local first: 06:41 UTC on a device
    // at +01:00 is stored as 07:41.
    return instant.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

PlanLecture PlanLecture::fromMap(const SqlRow &row)
{
    PlanLecture plan;
    plan.id = int(RowFields::entier(row, QStringLiteral("id")));
    plan.nom = RowFields::texte(row, QStringLiteral("nom"));
    plan.dureeJours = int(RowFields::entier(row, QStringLiteral("duree_jours")));
    // REAL, though an integer may have been stored.
    const QVariant rythme = row.value(QStringLiteral("chapitres_par_jour"));
    // `ok` tells a real 0 from a failed conversion, which also returns 0; a missing column fails
    // here too.
    bool ok = false;
    plan.chapitresParJour = rythme.toDouble(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("colonne \"chapitres_par_jour\" : nombre attendu"));
    plan.totalChapitres = int(RowFields::entier(row, QStringLiteral("total_chapitres")));
    plan.livreAbreviations = livresDepuisJson(row);
    plan.dateDebut = dateDepuisTexte(row, QStringLiteral("date_debut"));
    plan.dateFinPrevue = dateDepuisTexte(row, QStringLiteral("date_fin_prevue"));
    // Read without the typed check: a missing column gives 0, hence an inactive plan rather than
    // an error.
    plan.actif = row.value(QStringLiteral("actif")).toLongLong() == 1;
    return plan;
}

SqlRow PlanLecture::toMap() const
{
    SqlRow row{
        {QStringLiteral("nom"), nom},
        {QStringLiteral("duree_jours"), dureeJours},
        {QStringLiteral("chapitres_par_jour"), chapitresParJour},
        {QStringLiteral("total_chapitres"), totalChapitres},
        {QStringLiteral("livre_abreviations"), livresEnJson(livreAbreviations)},
        {QStringLiteral("date_debut"), horodatage(dateDebut)},
        {QStringLiteral("date_fin_prevue"), horodatage(dateFinPrevue)},
        {QStringLiteral("actif"), actif ? 1 : 0},
    };
    if (id)
        row.insert(QStringLiteral("id"), *id);
    return row;
}

// An empty optional keeps the current value. The fields are independent: a new duration recomputes
// neither the rhythm nor the end date, so the caller passes all those that change together.
PlanLecture PlanLecture::copyWith(std::optional<QString> nouveauNom, std::optional<int> nouvelleDuree,
                                  std::optional<double> nouveauRythme, std::optional<QDateTime> nouvelleFin) const
{
    PlanLecture copie = *this;
    if (nouveauNom)
        copie.nom = *nouveauNom;
    if (nouvelleDuree)
        copie.dureeJours = *nouvelleDuree;
    if (nouveauRythme)
        copie.chapitresParJour = *nouveauRythme;
    if (nouvelleFin)
        copie.dateFinPrevue = *nouvelleFin;
    return copie;
}

int PlanLecture::joursEcoules(const QDateTime &instant) const
{
    // Elapsed time, not calendar days: a plan started at 20:00 turns a day at 20:00.
    const qint64 ecoule = dateDebut.msecsTo(instant);
    // The division drops the unfinished day: from a start at 20:00, 19:59 the next day gives 0 and
    // 20:00 gives 1. An instant before the start gives 0.
    return ecoule <= 0 ? 0 : int(ecoule / msParJour);
}

int PlanLecture::chapitresAttendus(const QDateTime &instant) const
{
    // Keeps the division below from dividing by zero; a plan with no full day is due at once.
    if (dureeJours < 1)
        return totalChapitres;
    // In integers, so that the last day reaches the total exactly.
    const qint64 attendus = (qint64(joursEcoules(instant)) + 1) * totalChapitres / dureeJours;
    // Past the last day the quotient keeps growing, 40/3 = 13 on the fourth day of that example,
    // so it is capped at the total.
    return int(std::min<qint64>(attendus, totalChapitres));
}

ProgressionLecture ProgressionLecture::fromMap(const SqlRow &row)
{
    ProgressionLecture progression;
    progression.planId = int(RowFields::entier(row, QStringLiteral("plan_id")));
    progression.livreAbreviation = RowFields::texte(row, QStringLiteral("livre_abreviation"));
    progression.chapitre = int(RowFields::entier(row, QStringLiteral("chapitre")));
    progression.dateLecture = dateDepuisTexte(row, QStringLiteral("date_lecture"));
    return progression;
}

SqlRow ProgressionLecture::toMap() const
{
    return {
        {QStringLiteral("plan_id"), planId},
        {QStringLiteral("livre_abreviation"), livreAbreviation},
        {QStringLiteral("chapitre"), chapitre},
        {QStringLiteral("date_lecture"), PlanLecture::horodatage(dateLecture)},
    };
}
