#pragma once

#include "data/database/SqliteStatement.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <optional>

// The records of group reading challenges. Each has `fromMap` (a database row, or a JSON
// object of the synchronisation once read by `mapDepuisJson`) and `toMap` (the same
// snake_case keys, dates as their ISO-8601 texts, an absent optional value as null).
// Dates are kept as the texts that were stored or received, so that what comes from the
// server is stored unchanged; `instant` reads them. Immutable; `copyWith` gives a changed copy.
//
// `fromMap` throws InvalidInputError when a required key is missing or has another type:
// texts for texts and dates (which must read as ISO-8601 date-times), an integer, and not
// a number with a fraction such as 3.0, for `chapitres_lus`.
namespace ChampsChallenge {
inline const QString pending = QStringLiteral("pending");
inline const QString synced = QStringLiteral("synced");
inline const QString statutEnAttente = QStringLiteral("en_attente");
inline const QString statutSupprime = QStringLiteral("supprime");

// "2025-03-09T07:41:05.123Z": the instant in UTC with milliseconds.
QString horodatageUtc(const QDateTime &instant);
// Any ISO-8601 date-time (with or without zone, fraction of any length); invalid when not one.
QDateTime instant(const QString &texte);
// Microseconds since the epoch, fractions beyond the millisecond included; none for a text
// that is not a date-time. What "later" means when two versions of a row meet.
std::optional<qint64> microsecondes(const QString &texte);
// True when `a` is strictly after `b`; false when either cannot be read.
bool estApres(const QString &a, const QString &b);

// A JSON object as a map for `fromMap`: integers stay integers, numbers with a fraction
// become reals, null stays null. Throws InvalidInputError when `objet` is not an object.
SqlRow mapDepuisJson(const nlohmann::json &objet, const char *document);
// The map as a JSON object with its members in the order of `cles`.
nlohmann::ordered_json jsonDepuisMap(const SqlRow &map, const QStringList &cles);
} // namespace ChampsChallenge

// The reader on this device: an anonymous identifier and the name shown in leaderboards.
class ProfilUtilisateur
{
    Q_GADGET
    QML_VALUE_TYPE(profilUtilisateur)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString pseudo MEMBER pseudo CONSTANT)

public:
    QString id;
    QString pseudo;
    std::optional<QString> photoPath;
    QString role = QStringLiteral("user");
    QString dateCreation;

    static const QStringList &cles();
    static ProfilUtilisateur fromMap(const SqlRow &map);
    SqlRow toMap() const;
    ProfilUtilisateur copyWith(const QString &nouveauPseudo) const;

    bool operator==(const ProfilUtilisateur &) const = default;
};

class Challenge
{
    Q_GADGET
    QML_VALUE_TYPE(challenge)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString titre MEMBER titre CONSTANT)
    // Empty when there is none.
    Q_PROPERTY(QString description READ descriptionQml CONSTANT)
    Q_PROPERTY(QDateTime dateDebut READ debut CONSTANT)
    Q_PROPERTY(QDateTime dateFin READ fin CONSTANT)
    Q_PROPERTY(QString creePar MEMBER creePar CONSTANT)
    Q_PROPERTY(QString statut MEMBER statut CONSTANT)
    Q_PROPERTY(QString syncStatus MEMBER syncStatus CONSTANT)
    // Changed here and not yet accepted by the server.
    Q_PROPERTY(bool enAttenteSync READ enAttenteSync CONSTANT)

public:
    QString id;
    QString titre;
    std::optional<QString> description;
    QString dateDebut;
    QString dateFin;
    QString creePar;
    QString statut = ChampsChallenge::statutEnAttente;
    QString syncStatus = ChampsChallenge::pending;
    QString dateMaj;

    static const QStringList &cles();
    static Challenge fromMap(const SqlRow &map);
    SqlRow toMap() const;
    Challenge copyWith(std::optional<QString> statut, std::optional<QString> syncStatus,
                       std::optional<QString> dateMaj) const;

    QDateTime debut() const { return ChampsChallenge::instant(dateDebut); }
    QDateTime fin() const { return ChampsChallenge::instant(dateFin); }
    bool enAttenteSync() const { return syncStatus == ChampsChallenge::pending; }
    // Against `maintenant`: after the end; between start and end.
    bool estTermine(const QDateTime &maintenant) const { return maintenant > fin(); }
    bool estEnCours(const QDateTime &maintenant) const { return !estTermine(maintenant) && maintenant > debut(); }

    bool operator==(const Challenge &) const = default;

private:
    QString descriptionQml() const { return description.value_or(QString()); }
};

Q_DECLARE_METATYPE(Challenge)
Q_DECLARE_METATYPE(ProfilUtilisateur)

// One reader has joined one challenge.
struct ParticipationChallenge
{
    QString challengeId;
    QString userId;
    QString dateInscription;

    static const QStringList &cles();
    static ParticipationChallenge fromMap(const SqlRow &map);
    SqlRow toMap() const;

    bool operator==(const ParticipationChallenge &) const = default;
};

// The chapters one reader has read in one challenge: a running total.
struct ProgressionChallenge
{
    QString id;
    QString challengeId;
    QString userId;
    qint64 chapitresLus = 0;
    QString dateMaj;
    QString syncStatus = ChampsChallenge::pending;

    static const QStringList &cles();
    static ProgressionChallenge fromMap(const SqlRow &map);
    SqlRow toMap() const;
    ProgressionChallenge copyWith(std::optional<qint64> chapitresLus, std::optional<QString> dateMaj,
                                  std::optional<QString> syncStatus) const;

    bool operator==(const ProgressionChallenge &) const = default;
};
