/*
 * Lays the chapters of a plan out in one flat reading list, then cuts that list into days. The
 * constructor filters and sorts the books once; listeJours and prochainChapitre afterwards only
 * work with positions in the list. The day boundaries come from the plan's own total, not from the
 * length of the list, so the two may differ when the Bible being read has fewer chapters.
 */
#include "CalendrierPlan.h"

#include <algorithm>

QVariantMap ChapitreEntree::versMap() const
{
    return {{QStringLiteral("livreAbreviation"), livreAbreviation},
            {QStringLiteral("livreNom"), livreNom},
            {QStringLiteral("chapitre"), chapitre}};
}

// Nothing is checked: a missing key gives an empty text or chapter 0. The keys must stay the same
// as in versMap.
ChapitreEntree ChapitreEntree::depuisMap(const QVariantMap &map)
{
    return ChapitreEntree{map.value(QStringLiteral("livreAbreviation")).toString(),
                          map.value(QStringLiteral("livreNom")).toString(),
                          map.value(QStringLiteral("chapitre")).toInt()};
}

// The duration is raised to at least 1 because listeJours divides by it.
CalendrierPlan::CalendrierPlan(const PlanLecture &plan, const QList<Livre> &livres)
    : m_totalChapitres(plan.totalChapitres),
      m_dureeJours(std::max(1, plan.dureeJours))
{
    QList<Livre> retenus;
    for (const Livre &livre : livres) {
        if (!plan.livreAbreviations || plan.livreAbreviations->contains(livre.abreviation))
            retenus.append(livre);
    }
    // Stable, so books with the same `ordre` keep the order they had in `livres`.
    std::stable_sort(retenus.begin(), retenus.end(), [](const Livre &a, const Livre &b) { return a.ordre < b.ordre; });
    for (const Livre &livre : std::as_const(retenus)) {
        for (int chapitre = 1; chapitre <= livre.nbChapitres; ++chapitre)
            m_chapitres.append(ChapitreEntree{livre.abreviation, livre.nom, chapitre});
    }
}

QList<JourPlan> CalendrierPlan::listeJours(const QSet<QString> &lus) const
{
    // In 64 bits, so that the product j * total cannot overflow an int.
    const qint64 n = m_chapitres.size();
    const qint64 total = m_totalChapitres;
    const qint64 duree = m_dureeJours;
    QList<JourPlan> jours;
    qint64 places = 0;
    // `places` counts the chapters already handed out. With 10 chapters over 4 days the days end
    // at 2, 5, 7 and 10, giving portions of 2, 3, 2 and 3. The condition places < n also keeps the
    // bounds of the clamp in order.
    for (qint64 j = 1; j <= duree && places < n; ++j) {
        // In integers, so that the last day ends on the total without rounding loss.
        const qint64 fin = std::clamp(j * total / duree, places, n);
        // A day without a chapter is left out, yet the numbering goes on: 3 chapters over 7 days
        // fall on days 3, 5 and 7.
        if (fin == places)
            continue;
        JourPlan jour;
        jour.jour = int(j);
        jour.chapitres = m_chapitres.mid(places, fin - places);
        jour.label = formaterPlageLecture(jour.chapitres);
        jour.lu = std::all_of(jour.chapitres.cbegin(), jour.chapitres.cend(), [&lus](const ChapitreEntree &c) {
            return lus.contains(cleChapitre(c.livreAbreviation, c.chapitre));
        });
        jours.append(std::move(jour));
        places = fin;
    }
    return jours;
}

std::optional<ChapitreEntree> CalendrierPlan::prochainChapitre(int chapitresLus) const
{
    // From the count read, not from which chapters are: after days ticked out of order the
    // chapter given may already be read.
    if (chapitresLus < 0 || chapitresLus >= m_chapitres.size())
        return std::nullopt;
    // The count of chapters read is also the zero-based index of the next one: 0 gives the first
    // chapter.
    return m_chapitres.at(chapitresLus);
}

QString CalendrierPlan::formaterPlageLecture(const QList<ChapitreEntree> &chapitres)
{
    QStringList segments;
    // Start of the open segment, pointing into `chapitres`; `precedent` is the last chapter number
    // it has reached. Null until the first chapter is seen.
    const ChapitreEntree *debut = nullptr;
    int precedent = 0;
    const auto fermer = [&] {
        if (!debut)
            return;
        segments.append(debut->chapitre == precedent
                            ? QStringLiteral("%1 %2").arg(debut->livreNom).arg(precedent)
                            : QStringLiteral("%1 %2-%3").arg(debut->livreNom).arg(debut->chapitre).arg(precedent));
    };
    for (const ChapitreEntree &chapitre : chapitres) {
        // Another book starts a segment even when it bears the same name.
        const bool memeLivre =
            debut && chapitre.livreAbreviation == debut->livreAbreviation && chapitre.livreNom == debut->livreNom;
        // A gap, a repeat or a step back also closes the segment. For Genèse 50, Exode 1, Exode 2,
        // the change of book writes "Genèse 50" and restarts at Exode 1.
        if (!memeLivre || chapitre.chapitre != precedent + 1) {
            fermer();
            debut = &chapitre;
        }
        precedent = chapitre.chapitre;
    }
    // The loop only closes a segment when another begins, so the last one, here "Exode 1-2", is
    // written now. An empty list gives an empty text.
    fermer();
    return segments.join(QStringLiteral(" ; "));
}
