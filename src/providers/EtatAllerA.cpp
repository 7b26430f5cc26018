/*
 * Reads the typed text as a Bible reference and opens it in the current Bible. A change of the
 * text, of the Bible or of its books leads to analyser(), which rebuilds the parser from the book
 * list and stores a new result. The other methods answer from that stored result without parsing
 * again.
 */
#include "EtatAllerA.h"

#include "BibleProvider.h"

EtatAllerA::EtatAllerA(QObject *parent)
    : QObject(parent)
{
    analyser();
}

void EtatAllerA::setBible(BibleProvider *bible)
{
    if (bible == m_bible)
        return;
    if (m_bible)
        disconnect(m_bible, nullptr, this, nullptr);
    // The old Bible is disconnected before this, so its later book changes no longer start an
    // analysis here.
    m_bible = bible;
    // Another Bible names its books otherwise, and may lack some.
    if (m_bible)
        connect(m_bible, &BibleProvider::livresChanged, this, &EtatAllerA::analyser);
    Q_EMIT bibleChanged();
    analyser();
}

void EtatAllerA::setTexte(const QString &texte)
{
    if (texte == m_texte)
        return;
    m_texte = texte;
    Q_EMIT texteChanged();
    analyser();
}

void EtatAllerA::analyser()
{
    QList<LivreNomme> livres;
    if (m_bible) {
        for (const Livre &livre : m_bible->livres())
            livres.append({livre.id, livre.nom, livre.abreviation, livre.nbChapitres});
    }
    // Without a Bible the list is empty, but the analysis still runs and replaces the previous
    // result.
    m_analyse = AnalyseReference(std::move(livres));
    m_resultat = m_analyse.analyser(m_texte);
    Q_EMIT analyseChanged();
}

QString EtatAllerA::reference() const
{
    return m_resultat.ok() ? m_resultat.reference->texte() : QString();
}

bool EtatAllerA::ressembleReference() const
{
    using Issue = AnalyseReference::Issue;
    switch (m_resultat.issue) {
    case Issue::Reference:
    case Issue::LivreAbsent:
    case Issue::ChapitreHorsLivre:
    case Issue::VersetsInvalides:
        // A missing book or a chapter out of range still looks like a reference, unless the
        // chapter was implicit.
        return !m_resultat.chapitreImplicite;
    case Issue::PasUneReference:
    case Issue::LivreInconnu:
    case Issue::FormeInvalide:
        break;
    }
    return false;
}

bool EtatAllerA::ouvrir()
{
    if (!m_bible || !m_resultat.ok())
        return false;
    const ReferenceTapee &reference = *m_resultat.reference;
    const QVariant livre = m_bible->livreParId(reference.livreId);
    if (livre.isNull() || !livre.isValid())
        return false;
    m_bible->chargerChapitreAuVerset(livre, reference.chapitre, reference.premierVerset(), reference.dernierVerset());
    return true;
}
