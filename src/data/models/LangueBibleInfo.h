#pragma once

#include "data/database/SqliteStatement.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// A Bible language: installed on this device (a row of langues_installees) or offered by
// the content server's catalogue. Immutable record.
class LangueBibleInfo
{
    Q_GADGET
    QML_VALUE_TYPE(langueBibleInfo)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString nom MEMBER nom CONSTANT)
    Q_PROPERTY(bool seulementNt MEMBER seulementNt CONSTANT)
    Q_PROPERTY(bool embarquee MEMBER embarquee CONSTANT)
    Q_PROPERTY(bool installee MEMBER installee CONSTANT)
    // undefined in QML when absent.
    Q_PROPERTY(QVariant dbUrl READ dbUrlQml CONSTANT)
    Q_PROPERTY(QVariant tailleMb READ tailleMbQml CONSTANT)

public:
    QString code;
    QString label;
    QString nom;
    bool seulementNt = false;
    bool embarquee = false;
    bool installee = false;
    std::optional<QString> dbUrl;
    std::optional<double> tailleMb;

    // A row of langues_installees: an installed language. Throws DatabaseError when a
    // column is missing or of the wrong type.
    static LangueBibleInfo fromMap(const SqlRow &row);
    // The row of langues_installees for this language, installed at `dateInstallation`
    // (stored as UTC ISO-8601 with milliseconds and "Z").
    SqlRow toMap(const QDateTime &dateInstallation) const;

    // An entry of the server's catalogue (never shipped nor installed). Throws
    // InvalidInputError unless "code" and "nom" are strings, "label" a string or null,
    // "db_url" a string and "taille_mb" a number when present. "seulement_nt" counts
    // only as the literal true.
    static LangueBibleInfo fromJson(const nlohmann::json &entree);

    LangueBibleInfo copyWith(bool installeeCopie) const;

    // The five languages that ship with the application, all installed.
    static const QList<LangueBibleInfo> &languesEmbarquees();

    QVariant dbUrlQml() const { return dbUrl ? QVariant(*dbUrl) : QVariant(); }
    QVariant tailleMbQml() const { return tailleMb ? QVariant(*tailleMb) : QVariant(); }

    bool operator==(const LangueBibleInfo &) const = default;
};

Q_DECLARE_METATYPE(LangueBibleInfo)
