#pragma once

#include "data/database/SqliteStatement.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <variant>

// How the challenge records become maps and back. A database row and a JSON object of the
// synchronisation (once read by `mapDepuisJson`) are the same map: snake_case keys, dates as
// their ISO-8601 texts, an absent optional value as null.
namespace ChampsChallenge {
// A JSON object as a map for `fromMap`: integers stay integers, numbers with a fraction
// become reals, null stays null. Throws InvalidInputError when `objet` is not an object.
SqlRow mapDepuisJson(const nlohmann::json &objet, const char *document);
// The map as a JSON object with its members in the order of `cles`.
nlohmann::ordered_json jsonDepuisMap(const SqlRow &map, const QStringList &cles);
} // namespace ChampsChallenge

// Each record describes itself once, as its fields in the order of its keys; its `cles`,
// `fromMap` and `toMap` all follow that table. Reading throws InvalidInputError when a
// required key is missing or has another type: texts for texts and dates (which must read as
// ISO-8601 date-times), an integer, and not a number with a fraction such as 3.0, for counts.
namespace ConversionChallenge {
enum class Sorte { Texte, TexteOptionnel, Date, Entier, StatutSync };

template<typename Record>
struct Champ
{
    const char *cle;
    Sorte sorte;
    std::variant<QString Record::*, std::optional<QString> Record::*, qint64 Record::*> membre;
};

QString texteRequis(const SqlRow &map, const QString &cle, const char *record);
std::optional<QString> texteOptionnel(const SqlRow &map, const QString &cle, const char *record);
QString dateRequise(const SqlRow &map, const QString &cle, const char *record);
qint64 entierRequis(const SqlRow &map, const QString &cle, const char *record);
// Absent or null: synced.
QString statutSync(const SqlRow &map, const char *record);

inline QVariant versVariant(const QString &valeur)
{
    return valeur;
}

inline QVariant versVariant(const std::optional<QString> &valeur)
{
    return valeur ? QVariant(*valeur) : QVariant();
}

inline QVariant versVariant(qint64 valeur)
{
    return valeur;
}

template<typename Record, std::size_t N>
QStringList clesDe(const std::array<Champ<Record>, N> &champs)
{
    QStringList cles;
    for (const Champ<Record> &champ : champs)
        cles << QLatin1StringView(champ.cle);
    return cles;
}

template<typename Record, std::size_t N>
Record lire(const std::array<Champ<Record>, N> &champs, const SqlRow &map, const char *record)
{
    Record lu;
    for (const Champ<Record> &champ : champs) {
        const QString cle = QLatin1StringView(champ.cle);
        if (const auto membre = std::get_if<QString Record::*>(&champ.membre)) {
            lu.*(*membre) = champ.sorte == Sorte::Date ? dateRequise(map, cle, record)
                : champ.sorte == Sorte::StatutSync     ? statutSync(map, record)
                                                       : texteRequis(map, cle, record);
        } else if (const auto optionnelle = std::get_if<std::optional<QString> Record::*>(&champ.membre)) {
            lu.*(*optionnelle) = texteOptionnel(map, cle, record);
        } else {
            lu.*std::get<qint64 Record::*>(champ.membre) = entierRequis(map, cle, record);
        }
    }
    return lu;
}

template<typename Record, std::size_t N>
SqlRow ecrire(const std::array<Champ<Record>, N> &champs, const Record &valeurs)
{
    SqlRow map;
    for (const Champ<Record> &champ : champs) {
        map.insert(QLatin1StringView(champ.cle),
                   std::visit([&](auto membre) { return versVariant(valeurs.*membre); }, champ.membre));
    }
    return map;
}
} // namespace ConversionChallenge
