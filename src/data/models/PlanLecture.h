#pragma once

#include "data/database/SqliteStatement.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// A reading plan: a set of chapters (every book, or the books named) spread over a number of
// days from the moment it was created. Immutable record; `copyWith` gives an edited copy.
class PlanLecture
{
    Q_GADGET
    Q_PROPERTY(int id READ idQml CONSTANT)
    Q_PROPERTY(QString nom MEMBER nom CONSTANT)
    Q_PROPERTY(int dureeJours MEMBER dureeJours CONSTANT)
    Q_PROPERTY(double chapitresParJour MEMBER chapitresParJour CONSTANT)
    Q_PROPERTY(int totalChapitres MEMBER totalChapitres CONSTANT)
    // Empty for a plan over every book.
    Q_PROPERTY(QStringList livreAbreviations READ livreAbreviationsQml CONSTANT)
    // The plan names its books (a chosen set) rather than taking every book.
    Q_PROPERTY(bool personnalise READ personnalise CONSTANT)
    Q_PROPERTY(QDateTime dateDebut MEMBER dateDebut CONSTANT)
    Q_PROPERTY(QDateTime dateFinPrevue MEMBER dateFinPrevue CONSTANT)
    Q_PROPERTY(bool actif MEMBER actif CONSTANT)

public:
    std::optional<int> id;
    QString nom;
    int dureeJours = 1;
    double chapitresParJour = 0;
    int totalChapitres = 0;
    // Absent: every book of the book list the plan is scheduled on.
    std::optional<QStringList> livreAbreviations;
    QDateTime dateDebut;
    QDateTime dateFinPrevue;
    bool actif = false;

    // From a row of `plans_lecture`; throws DatabaseError on a missing or mistyped column.
    static PlanLecture fromMap(const SqlRow &row);
    // The row as stored: `id` only once there is one, dates as local ISO-8601 texts, books as a JSON array.
    SqlRow toMap() const;

    PlanLecture copyWith(std::optional<QString> nom, std::optional<int> dureeJours,
                         std::optional<double> chapitresParJour, std::optional<QDateTime> dateFinPrevue) const;

    // Whole 24-hour periods from the start to `instant` (time of day included), never negative.
    int joursEcoules(const QDateTime &instant) const;
    // Chapters that should have been read by `instant`: the first day's portion from the start,
    // the whole plan from its last day on.
    int chapitresAttendus(const QDateTime &instant) const;

    bool personnalise() const { return livreAbreviations.has_value(); }

    // The local ISO-8601 text stored for a date-time ("2025-03-09T07:41:05.123").
    static QString horodatage(const QDateTime &instant);

    bool operator==(const PlanLecture &) const = default;

private:
    int idQml() const { return id.value_or(0); }
    QStringList livreAbreviationsQml() const { return livreAbreviations.value_or(QStringList()); }
};

Q_DECLARE_METATYPE(PlanLecture)

// One chapter marked read in a plan, with the moment it was marked.
struct ProgressionLecture
{
    int planId = 0;
    QString livreAbreviation;
    int chapitre = 0;
    QDateTime dateLecture;

    static ProgressionLecture fromMap(const SqlRow &row);
    // The four columns written; the row id is the database's.
    SqlRow toMap() const;

    bool operator==(const ProgressionLecture &) const = default;
};

// "1co:13": a chapter within a plan.
inline QString cleChapitre(const QString &livreAbreviation, int chapitre)
{
    return livreAbreviation + QLatin1Char(':') + QString::number(chapitre);
}
