/*
 * Splits the books that match the typed filter into two testament lists. Either setter reruns the
 * whole filtering from `m_livres`, so the results never build on an earlier filter, and the result
 * signal fires only when a list really differs.
 */
#include "FiltreLivres.h"

#include "core/texte/AnalyseReference.h"
#include "data/models/Livre.h"

void FiltreLivres::setLivres(const QVariantList &livres)
{
    if (livres == m_livres)
        return;
    m_livres = livres;
    Q_EMIT livresChanged();
    filtrer();
}

void FiltreLivres::setFiltre(const QString &filtre)
{
    if (filtre == m_filtre)
        return;
    m_filtre = filtre;
    Q_EMIT filtreChanged();
    filtrer();
}

QVariant FiltreLivres::premier() const
{
    // The old testament list wins; the new one counts only when that is empty, and a null QVariant
    // means nothing matched.
    return !m_ancien.isEmpty() ? m_ancien.constFirst() : !m_nouveau.isEmpty() ? m_nouveau.constFirst() : QVariant();
}

void FiltreLivres::filtrer()
{
    QList<LivreNomme> noms;
    for (const QVariant &valeur : std::as_const(m_livres)) {
        const Livre livre = valeur.value<Livre>();
        noms.append({livre.id, livre.nom, livre.abreviation, livre.nbChapitres});
    }
    const AnalyseReference analyse(std::move(noms));
    QVariantList ancien;
    QVariantList nouveau;
    for (const QVariant &valeur : std::as_const(m_livres)) {
        const Livre livre = valeur.value<Livre>();
        if (!analyse.correspondFiltre(livre.id, m_filtre))
            continue;
        (livre.testament == QLatin1String("AT") ? ancien : nouveau).append(valeur);
    }
    if (ancien == m_ancien && nouveau == m_nouveau)
        return;
    m_ancien = std::move(ancien);
    m_nouveau = std::move(nouveau);
    Q_EMIT resultatChanged();
}
