#pragma once

#include "data/database/SqliteStatement.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The reader on this device: an anonymous identifier and the name shown in leaderboards.
// Immutable; `copyWith` gives a changed copy. `fromMap`/`toMap`: see ConversionChallenge.h.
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

Q_DECLARE_METATYPE(ProfilUtilisateur)
