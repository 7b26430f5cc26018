#pragma once

#include "data/models/Livre.h"
#include "data/models/PlanLecture.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

// A chapter as a plan schedules it.
struct ChapitreEntree
{
    QString livreAbreviation;
    QString livreNom;
    int chapitre = 0;

    QVariantMap versMap() const;
    // From the map QML holds ({livreAbreviation, livreNom, chapitre}).
    static ChapitreEntree depuisMap(const QVariantMap &map);
    bool operator==(const ChapitreEntree &) const = default;
};

// One day of a plan: its number (from 1), its chapters in reading order, their label
// ("Genèse 50 ; Exode 1-2") and whether every one of them is read.
struct JourPlan
{
    int jour = 0;
    QList<ChapitreEntree> chapitres;
    QString label;
    bool lu = false;

    bool operator==(const JourPlan &) const = default;
};

// Which chapters fall on which day of a plan, over a book list (the Bible being read, whose
// names the labels take). Day j ends at ⌊j × total ÷ duration⌋, so the portions differ by at
// most one chapter, a rate below one skips day numbers, and the last day ends on the plan's
// total; a book list with fewer chapters than the plan stops when they run out. Pure: no
// database, no clock.
class CalendrierPlan
{
public:
    CalendrierPlan(const PlanLecture &plan, const QList<Livre> &livres);

    // Every book when the plan names none, else the books it names, in canonical order,
    // with their chapters in order.
    const QList<ChapitreEntree> &chapitres() const { return m_chapitres; }
    // The days that get chapters, in order; `lus` holds the keys of the chapters read.
    QList<JourPlan> listeJours(const QSet<QString> &lus = {}) const;
    // The chapter after the first `chapitresLus` ones, or none once they are all counted.
    std::optional<ChapitreEntree> prochainChapitre(int chapitresLus) const;

    // "Genèse 1-3", "Genèse 50 ; Exode 1-2", "Psaumes 1-2 ; Psaumes 5".
    static QString formaterPlageLecture(const QList<ChapitreEntree> &chapitres);

private:
    QList<ChapitreEntree> m_chapitres;
    int m_totalChapitres = 0;
    int m_dureeJours = 1;
};
