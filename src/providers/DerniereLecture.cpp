/*
 * Saves the chapter being read, with a verse, in the preferences and opens it again once the Bible
 * has books. Two signals of BibleProvider drive this: a chapter change writes the place, a change
 * of the book list tries the resume. m_repriseFaite limits the resume to one attempt per object,
 * and a chapter opened first uses that attempt up.
 */
#include "providers/DerniereLecture.h"

#include "core/utils/TacheDetachee.h"
#include "data/preferences/PreferencesService.h"
#include "providers/BibleProvider.h"

#include <algorithm>

DerniereLecture::DerniereLecture(BibleProvider &bible, PreferencesService &preferences, QObject *parent)
    : QObject(parent),
      m_bible(bible),
      m_preferences(preferences)
{
    connect(&m_bible, &BibleProvider::chapitreChanged, this, &DerniereLecture::retenirChapitre);
    connect(&m_bible, &BibleProvider::livresChanged, this, &DerniereLecture::reprendre);
    // Books loaded before this object was built have already sent livresChanged, so the resume is
    // tried at once.
    if (!m_bible.livres().isEmpty())
        reprendre();
}

void DerniereLecture::retenirChapitre()
{
    const std::optional<Livre> &livre = m_bible.livreCourant();
    if (!livre)
        return; // back to the book list: the last chapter read stays the one to resume
    m_repriseFaite = true;
    // Read before the write below, which replaces it: with chapter 3, verse 16 stored, reopening
    // chapter 3 keeps 16, while chapter 4 with target verse 5 stores 5.
    const std::optional<PreferencesService::DerniereLecture> avant = m_preferences.getDerniereLecture();
    // The chapter resumed keeps its verse; any other starts from its top (or its target verse).
    const bool meme = avant && avant->abreviation == livre->abreviation && avant->chapitre == m_bible.chapitreCourant();
    m_preferences.setDerniereLecture(
        {livre->abreviation, m_bible.chapitreCourant(), meme ? avant->verset : std::max(0, m_bible.versetCible())});
}

void DerniereLecture::noterVersetEnHaut(int verset)
{
    std::optional<PreferencesService::DerniereLecture> lecture = m_preferences.getDerniereLecture();
    const std::optional<Livre> &livre = m_bible.livreCourant();
    // A verse is kept only if the stored place is the open chapter, and an unchanged one costs no
    // write.
    if (!lecture || !livre || lecture->abreviation != livre->abreviation ||
        lecture->chapitre != m_bible.chapitreCourant() || lecture->verset == verset)
        return;
    lecture->verset = std::max(0, verset);
    m_preferences.setDerniereLecture(*lecture);
}

void DerniereLecture::reprendre()
{
    if (m_repriseFaite || m_bible.livreCourant() || m_bible.livres().isEmpty())
        return;
    // Set before the lookups, so a stored book that this Bible lacks ends the attempt: later book
    // lists will not trigger it.
    m_repriseFaite = true;
    const std::optional<PreferencesService::DerniereLecture> lecture = m_preferences.getDerniereLecture();
    if (!lecture)
        return;
    const QList<Livre> &livres = m_bible.livres();
    const auto livre = std::find_if(livres.cbegin(), livres.cend(),
                                    [&](const Livre &l) { return l.abreviation == lecture->abreviation; });
    if (livre == livres.cend() || lecture->chapitre > livre->nbChapitres)
        return;
    // Verse 1 is the chapter's top: no verse to show and mark.
    detacher(m_bible.chargerChapitreAsync(*livre, lecture->chapitre, lecture->verset > 1 ? lecture->verset : 0));
}
