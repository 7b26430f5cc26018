#pragma once

#include "HorodatageChallenge.h"
#include "StatutsChallenge.h"
#include "data/database/SqliteStatement.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A group reading challenge. Dates are kept as the texts that were stored or received, so
// that what comes from the server is stored unchanged; `debut`, `fin` read them. Immutable;
// `copyWith` gives a changed copy. `fromMap`/`toMap`: see ConversionChallenge.h.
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

    QDateTime debut() const { return ChampsChallenge::borne(dateDebut); }
    QDateTime fin() const { return ChampsChallenge::borne(dateFin); }
    bool enAttenteSync() const { return syncStatus == ChampsChallenge::pending; }
    // Against `maintenant`: after the end; between start and end.
    bool estTermine(const QDateTime &maintenant) const { return maintenant > fin(); }
    bool estEnCours(const QDateTime &maintenant) const { return !estTermine(maintenant) && maintenant > debut(); }

    bool operator==(const Challenge &) const = default;

private:
    QString descriptionQml() const { return description.value_or(QString()); }
};

Q_DECLARE_METATYPE(Challenge)
