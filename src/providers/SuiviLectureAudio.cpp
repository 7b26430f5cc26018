/*
 * Listens for the audio moving to another chapter and loads that chapter in the reading state,
 * provided the one just left is still open there.
 */
#include "SuiviLectureAudio.h"

#include "AudioProvider.h"
#include "BibleProvider.h"
#include "core/utils/TacheDetachee.h"

#include <algorithm>

SuiviLectureAudio::SuiviLectureAudio(AudioProvider &audio, BibleProvider &bible, QObject *parent)
    : QObject(parent),
      m_bible(bible)
{
    connect(&audio, &AudioProvider::chapitreSuivi, this, &SuiviLectureAudio::suivre);
}

void SuiviLectureAudio::suivre(const QString &langue, const QString &livreAvant, int chapitreAvant,
                               const QString &livre, int chapitre)
{
    const std::optional<Livre> &ouvert = m_bible.livreCourant();
    // If the audio leaves chapter 3 while the reader is on 5, nothing moves. `ouvert` is tested
    // before it is dereferenced.
    if (m_bible.langue() != langue || !ouvert || ouvert->abreviation != livreAvant ||
        m_bible.chapitreCourant() != chapitreAvant)
        return;
    const QList<Livre> &livres = m_bible.livres();
    const auto suivant =
        std::find_if(livres.cbegin(), livres.cend(), [&livre](const Livre &l) { return l.abreviation == livre; });
    // A book missing from the loaded list leaves the reading where it is.
    if (suivant != livres.cend())
        detacher(m_bible.chargerChapitreAsync(*suivant, chapitre));
}
