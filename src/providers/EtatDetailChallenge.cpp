/*
 * Reads whether the reader joined a challenge, the chapters read and the leaderboard, as two
 * independent loads. demarrer() starts both once the provider and the id are known, and again when
 * the provider announces a change. Each load has its own counter, so a newer request for one does
 * not cancel the other. The awaitable methods rethrow their failures for a direct caller;
 * charger() and chargerClassement() wrap them for callers that do not wait.
 */
#include "EtatDetailChallenge.h"

#include "ChallengeProvider.h"
#include "core/utils/Logging.h"

#include <exception>

// Each retry restarts its own load only, through the wrapper that absorbs the exception.
EtatDetailChallenge::EtatDetailChallenge(QObject *parent)
    : QObject(parent),
      m_etat([this] { charger(); }),
      m_etatClassement([this] { chargerClassement(); })
{}

EtatDetailChallenge::EtatDetailChallenge(ChallengeProvider &challenges, const QString &challengeId, QObject *parent)
    : EtatDetailChallenge(parent)
{
    // The id goes first: without a provider demarrer() returns at once, so the loads start a
    // single time, from setChallenges().
    setChallengeId(challengeId);
    setChallenges(&challenges);
}

void EtatDetailChallenge::setChallenges(ChallengeProvider *challenges)
{
    if (challenges == m_challenges)
        return;
    if (m_challenges)
        disconnect(m_challenges, nullptr, this, nullptr);
    m_challenges = challenges;
    if (m_challenges) {
        connect(m_challenges, &ChallengeProvider::changed, this, [this] {
            // Until the first answer, the first load stands for it.
            if (m_etat.statut() != EtatChargement::Statut::Chargement)
                demarrer();
        });
    }
    Q_EMIT challengesChanged();
    demarrer();
}

void EtatDetailChallenge::setChallengeId(const QString &challengeId)
{
    if (challengeId == m_challengeId)
        return;
    m_challengeId = challengeId;
    Q_EMIT challengeIdChanged();
    demarrer();
}

void EtatDetailChallenge::demarrer()
{
    if (!m_challenges || m_challengeId.isEmpty())
        return;
    charger();
    chargerClassement();
}

void EtatDetailChallenge::charger()
{
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would vanish with the temporary lambda at the first suspension.
    [](QPointer<EtatDetailChallenge> etat) -> QCoro::Task<> {
        try {
            co_await etat->chargerAsync();
        } catch (...) {} // shown by `etat` and logged
    }(this);
}

void EtatDetailChallenge::chargerClassement()
{
    [](QPointer<EtatDetailChallenge> etat) -> QCoro::Task<> {
        try {
            co_await etat->chargerClassementAsync();
        } catch (...) {} // shown by `etatClassement` or kept out of sight, and logged
    }(this);
}

QCoro::Task<> EtatDetailChallenge::chargerAsync()
{
    // The screen may close while a read runs: after a wait only the guard is touched
    // until it says this object is still there.
    QPointer<EtatDetailChallenge> garde(this);
    // A local copy can be tested after a wait without reading a member of an object that may be
    // gone.
    QPointer<ChallengeProvider> challenges = m_challenges;
    if (!challenges || m_challengeId.isEmpty())
        co_return;
    const quint64 demande = ++m_demande;
    const QString id = m_challengeId;
    // True while loading and after a failure. Kept in a local because the catch block needs the
    // answer from before setChargement(): it decides between offering a retry and leaving the
    // content in place.
    const bool premier = m_etat.statut() != EtatChargement::Statut::Pret;
    if (premier)
        m_etat.setChargement();
    try {
        auto inscription = challenges->repository().aRejoint(id);
        const bool rejoint = co_await inscription;
        // The provider is checked too, because the next query goes through it; after the second
        // wait it is no longer used.
        if (!garde || !challenges)
            co_return;
        qint64 chapitres = 0;
        if (rejoint) {
            auto progression = challenges->repository().getProgressionUtilisateur(id);
            chapitres = co_await progression;
            if (!garde)
                co_return;
        }
        // Tested after both reads and before any member is written, so the two values always come
        // from the same load.
        if (demande != m_demande)
            co_return;
        m_rejoint = rejoint;
        m_chapitresLus = static_cast<int>(chapitres);
        m_etat.setPret();
        Q_EMIT changed();
    } catch (...) {
        const std::exception_ptr erreur = std::current_exception();
        if (garde && demande == m_demande) {
            // What was read before stays shown; a first read that fails offers the retry.
            if (premier)
                m_etat.setEchec(erreur, lcChallenges(), "reading the challenge");
            else
                qCWarning(lcChallenges) << "The challenge could not be read again; what was read stays shown";
        }
        // Rethrown even when this object is gone or the load was overtaken, so that an awaiting
        // caller never takes a failure for success.
        std::rethrow_exception(erreur);
    }
}

QCoro::Task<> EtatDetailChallenge::chargerClassementAsync()
{
    QPointer<EtatDetailChallenge> garde(this);
    QPointer<ChallengeProvider> challenges = m_challenges;
    if (!challenges || m_challengeId.isEmpty())
        co_return;
    const quint64 demande = ++m_demandeClassement;
    // The flag is used rather than the state, because a leaderboard read as empty leaves the state
    // at Vide and still counts as read.
    if (!m_classementLu)
        m_etatClassement.setChargement();
    try {
        auto lecture = challenges->getClassementAsync(m_challengeId);
        const QVariantList classement = co_await lecture;
        if (!garde || demande != m_demandeClassement)
            co_return;
        m_classement.setClassement(classement);
        // Set for an empty answer too: from then on a failed read keeps what is shown instead of
        // replacing it with an error.
        m_classementLu = true;
        if (classement.isEmpty())
            m_etatClassement.setVide(); // the screen says it
        else
            m_etatClassement.setPret();
        Q_EMIT changed();
    } catch (...) {
        const std::exception_ptr erreur = std::current_exception();
        if (garde && demande == m_demandeClassement) {
            // A leaderboard that cannot be read leaves the one shown.
            if (!m_classementLu)
                m_etatClassement.setEchec(erreur, lcChallenges(), "reading the leaderboard");
            else
                qCWarning(lcChallenges) << "The leaderboard could not be read again; the one shown stays";
        }
        std::rethrow_exception(erreur);
    }
}
