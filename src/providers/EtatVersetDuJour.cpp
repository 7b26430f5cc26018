#include "EtatVersetDuJour.h"

#include "core/utils/Logging.h"
#include "core/utils/TacheDetachee.h"

#include <exception>

EtatVersetDuJour::EtatVersetDuJour(DatabaseHelper &databases, const Horloge &horloge, std::function<QString()> langue,
                                   QObject *parent)
    : QObject(parent),
      m_langue(std::move(langue)),
      m_horloge(horloge),
      m_versetDuJourRepository(databases, horloge),
      m_favoriRepository(databases, horloge),
      m_etat([this] { chargerEnFond(); })
{}

QCoro::Task<> EtatVersetDuJour::chargerAsync()
{
    const quint64 demande = ++m_demande;
    const quint64 ecritures = m_ecritures;
    const QDate jour = m_horloge.aujourdhui();
    const QString langue = m_langue();
    m_etat.setChargement();
    try {
        auto lecture = m_versetDuJourRepository.getVersetDuJour(langue);
        std::optional<VersetDuJour> verset = co_await lecture;
        bool favori = false;
        if (verset) {
            auto recherche =
                m_favoriRepository.estFavori(langue, verset->livreAbreviation, verset->chapitre, verset->verset);
            favori = co_await recherche;
        }
        if (demande != m_demande)
            co_return;
        // Dated only once loaded, so that a failed load is tried again on the next refresh.
        m_date = jour;
        // A heart changed meanwhile on the same verse is newer than what this load read.
        if (ecritures == m_ecritures || !(m_verset == verset))
            m_favori = favori;
        m_verset = std::move(verset);
        if (m_verset) {
            // For the checks of an installed copy, which look for the verse the window shows.
            qCDebug(lcLecture).noquote() << "Verse of the day:" << m_verset->livreNom << m_verset->chapitre
                                         << m_verset->verset;
            m_etat.setPret();
        } else
            m_etat.setVide(); // the screen says it in the interface language of the moment
        Q_EMIT changed();
    } catch (...) {
        if (demande == m_demande)
            m_etat.setEchec(std::current_exception(), lcLecture(), "verse of the day");
        throw;
    }
}

void EtatVersetDuJour::chargerEnFond()
{
    detacher(chargerAsync()); // a failure is shown by `etat`
}

QCoro::Task<> EtatVersetDuJour::basculerFavoriAsync()
{
    if (!m_verset)
        co_return;
    const VersetDuJour verset = *m_verset;
    const QString langue = m_langue();
    const bool etaitFavori = m_favori;
    if (etaitFavori) {
        auto retrait =
            m_favoriRepository.retirerFavori(langue, verset.livreAbreviation, verset.chapitre, verset.verset);
        co_await retrait;
    } else {
        auto ajout = m_favoriRepository.ajouterFavori(langue, verset.livreAbreviation, verset.livreNom, verset.chapitre,
                                                      verset.verset, verset.texte);
        co_await ajout;
    }
    ++m_ecritures;
    // The heart shows what was stored, whatever a load read in the meantime.
    if (m_verset == verset && m_langue() == langue) {
        m_favori = !etaitFavori;
        Q_EMIT changed();
    }
}

QCoro::Task<> EtatVersetDuJour::rafraichirSiNouveauJourAsync()
{
    if (m_date && *m_date == m_horloge.aujourdhui())
        co_return;
    co_await chargerAsync();
}
