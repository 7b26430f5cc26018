/*
 * Checks and converts the values that pass between challenge records, database rows and JSON.
 * Incoming JSON first becomes a map through mapDepuisJson, which keeps each value's type; the
 * typed readers then accept or refuse each field by that type. In the other direction,
 * jsonDepuisMap turns a record's map into JSON. Refusals are thrown as InvalidInputError and name
 * the record and the key.
 */
#include "ConversionChallenge.h"

#include "HorodatageChallenge.h"
#include "StatutsChallenge.h"
#include "core/errors/SefaluError.h"

#include <QByteArray>

namespace ConversionChallenge {
namespace {
[[noreturn]] void typeInattendu(const char *record, const QString &cle, const char *attendu)
{
    throw InvalidInputError(
        QStringLiteral("%1 : \"%2\" doit être %3").arg(QLatin1StringView(record), cle, QLatin1StringView(attendu)));
}
} // namespace

QString texteRequis(const SqlRow &map, const QString &cle, const char *record)
{
    const auto it = map.constFind(cle);
    // The type is compared rather than converted, since QVariant would readily turn a number into
    // text. A JSON null has no type in the map and is refused here too.
    if (it == map.constEnd() || it->typeId() != QMetaType::QString)
        typeInattendu(record, cle, "un texte");
    return it->toString();
}

std::optional<QString> texteOptionnel(const SqlRow &map, const QString &cle, const char *record)
{
    const auto it = map.constFind(cle);
    // The null test comes before the type test, because a null from mapDepuisJson is not of type
    // QString.
    if (it == map.constEnd() || it->isNull())
        return std::nullopt;
    if (it->typeId() != QMetaType::QString)
        typeInattendu(record, cle, "un texte");
    return it->toString();
}

QString dateRequise(const SqlRow &map, const QString &cle, const char *record)
{
    const QString texte = texteRequis(map, cle, record);
    // Parsed only to check it; the text itself is returned, so the date keeps its original
    // spelling.
    if (!ChampsChallenge::microsecondes(texte))
        typeInattendu(record, cle, "une date ISO-8601");
    return texte;
}

qint64 entierRequis(const SqlRow &map, const QString &cle, const char *record)
{
    const auto it = map.constFind(cle);
    if (it == map.constEnd())
        typeInattendu(record, cle, "un entier");
    switch (it->typeId()) {
    // Integers from the database and from mapDepuisJson arrive as LongLong; the other widths cover
    // maps filled in code.
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return it->toLongLong();
    default:
        // A real, even 3.0, is not a count.
        typeInattendu(record, cle, "un entier");
    }
}

QString statutSync(const SqlRow &map, const char *record)
{
    // Only an absent or null value becomes synced: an empty text is kept, and a value of another
    // type throws.
    return texteOptionnel(map, QStringLiteral("sync_status"), record).value_or(ChampsChallenge::synced);
}
} // namespace ConversionChallenge

namespace ChampsChallenge {
SqlRow mapDepuisJson(const nlohmann::json &objet, const char *document)
{
    if (!objet.is_object())
        throw InvalidInputError(QStringLiteral("%1 : un élément n'est pas un objet").arg(QLatin1StringView(document)));
    SqlRow map;
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        const QString cle = QString::fromStdString(it.key());
        const nlohmann::json &valeur = it.value();
        // Integers and reals take separate branches so that entierRequis can still tell 3 from
        // 3.0. Arrays and objects become a QByteArray rather than a QString, which is what makes
        // the text readers refuse them.
        if (valeur.is_null())
            map.insert(cle, QVariant());
        else if (valeur.is_string())
            map.insert(cle, QString::fromStdString(valeur.get<std::string>()));
        else if (valeur.is_number_integer())
            map.insert(cle, valeur.get<qint64>());
        else if (valeur.is_number_float())
            map.insert(cle, valeur.get<double>());
        else if (valeur.is_boolean())
            map.insert(cle, valeur.get<bool>());
        else // arrays and objects: kept as their text, which no field accepts
            map.insert(cle, QVariant::fromValue(QByteArray::fromStdString(valeur.dump())));
    }
    return map;
}

nlohmann::ordered_json jsonDepuisMap(const SqlRow &map, const QStringList &cles)
{
    auto objet = nlohmann::ordered_json::object();
    // Only the listed keys are written, and ordered_json keeps them in this order. A key missing
    // from the map is written as null instead of being dropped.
    for (const QString &cle : cles) {
        const QVariant valeur = map.value(cle);
        const std::string nom = cle.toStdString();
        if (valeur.isNull())
            objet[nom] = nullptr;
        else if (valeur.typeId() == QMetaType::LongLong || valeur.typeId() == QMetaType::Int)
            objet[nom] = valeur.toLongLong();
        else
            objet[nom] = valeur.toString().toStdString();
    }
    return objet;
}
} // namespace ChampsChallenge
