/*
 * Puts the challenge repository and the synchronisation service behind coroutines, and wraps those
 * for QML through operationQml. A change first awaits its write in the repository, then reloads
 * the list or emits `changed`; creating, joining, reading chapters and deleting also start a
 * synchronisation in the background, which itself ends by reloading the list. The profile is read
 * before the first load, because the list needs its id to mark the reader's own challenges. Two
 * loading states are kept apart, so a failed synchronisation does not hide a list that was read
 * correctly.
 */
#include "ChallengeProvider.h"

#include "core/errors/DescriptionErreur.h"
#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"
#include "core/utils/TacheDetachee.h"
#include "services/challenges/ChallengeSyncService.h"
#include "services/challenges/LienChallenge.h"

namespace {
// A variant that holds something else gives a default-constructed Challenge, not an error.
Challenge depuisQml(const QVariant &valeur)
{
    return valeur.value<Challenge>();
}
} // namespace

// The two callbacks are what a retry runs: the first only reads the list again, the second
// synchronises. `sync` and `horloge` are kept as references, so both must outlive this object.
ChallengeProvider::ChallengeProvider(DatabaseHelper &databases, PreferencesService &preferences,
                                     ChallengeSyncService &sync, const Horloge &horloge, QObject *parent)
    : QObject(parent),
      m_repository(databases, preferences, horloge),
      m_sync(sync),
      m_horloge(horloge),
      m_etat([this] { detacher(chargerChallengesAsync()); }),
      m_etatSynchronisation([this] { synchroniserEnFond(); })
{
    m_etatSynchronisation.setPret();
}

ChallengeProvider::~ChallengeProvider() = default;

// --- Loading and synchronising ---------------------------------------------------------

QCoro::Task<> ChallengeProvider::initAsync()
{
    try {
        // The profile comes first because chargerChallengesAsync hands its id to the model. When
        // this read fails, the list's own state shows the failure, and the rethrow skips both the
        // load and the synchronisation.
        auto lecture = m_repository.getOuCreerProfil();
        m_profil = co_await lecture;
    } catch (...) {
        m_etat.setEchec(std::current_exception(), lcChallenges(), "reading the reader's profile");
        throw;
    }
    Q_EMIT profilChanged();
    co_await chargerChallengesAsync();
    synchroniserEnFond();
}

// On failure the model keeps the rows it had and only m_etat changes; the exception still goes on
// to the caller.
QCoro::Task<> ChallengeProvider::chargerChallengesAsync()
{
    // A list being reloaded stays shown.
    if (m_modele.rowCount() == 0)
        m_etat.setChargement();
    QList<Challenge> challenges;
    try {
        auto lecture = m_repository.getChallengesVisibles();
        challenges = co_await lecture;
    } catch (...) {
        m_etat.setEchec(std::current_exception(), lcChallenges(), "loading the challenges");
        throw;
    }
    // Read before the list is moved into the model, since its contents cannot be relied on
    // afterwards.
    const bool vide = challenges.isEmpty();
    // One reading of the clock serves the whole list, so its rows are placed in time against the
    // same instant.
    m_modele.setChallenges(std::move(challenges), m_horloge.maintenant(), m_profil ? m_profil->id : QString());
    if (vide)
        m_etat.setVide(tr("Aucun challenge pour l'instant. Crée le premier avec le bouton +."));
    else
        m_etat.setPret();
    Q_EMIT changed();
}

// Runs may overlap, and m_synchronisations counts them. With two running, the first to end brings
// the counter from 2 to 1 and leaves the state loading; the second brings it to 0 and writes its
// own outcome.
QCoro::Task<> ChallengeProvider::synchroniserAsync()
{
    ++m_synchronisations;
    m_etatSynchronisation.setChargement();
    Q_EMIT changed();
    auto synchronisation = m_sync.synchroniser();
    const bool aboutie = co_await synchronisation;
    try {
        // The list is read again whether or not the synchronisation succeeded. A failure here must
        // not leave the coroutine, or the counter below would not come down and the state would
        // stay loading.
        co_await chargerChallengesAsync();
    } catch (...) {
        // Already shown by the loading state.
    }
    if (--m_synchronisations == 0) {
        if (aboutie)
            m_etatSynchronisation.setPret();
        else
            m_etatSynchronisation.setEchec(
                tr("Pas de synchronisation pour l'instant : les challenges enregistrés ici restent affichés."));
    }
    Q_EMIT changed();
}

void ChallengeProvider::synchroniserEnFond()
{
    detacher(synchroniserAsync());
}

// --- Changes ---------------------------------------------------------------------------

QCoro::Task<Challenge> ChallengeProvider::creerChallengeAsync(QDateTime debut, QDateTime fin,
                                                              std::optional<QString> description, QString titre)
{
    // Equal dates are refused too: 10:00 to 10:00 throws, 10:00 to 10:01 passes. The title is only
    // trimmed for this test and is stored as received; the QML form trims it beforehand.
    if (titre.trimmed().isEmpty() || !debut.isValid() || !fin.isValid() || fin <= debut)
        throw InvalidInputError(QStringLiteral("challenge refusé : titre vide ou dates dans le désordre"));
    auto creation = m_repository.creerChallenge(titre, description, ChampsChallenge::horodatageLocal(debut),
                                                ChampsChallenge::horodatageLocal(fin));
    Challenge cree = co_await creation;
    // The list has been read again by the time the caller receives the new challenge. That load
    // emits `changed`, so it is not emitted here.
    co_await chargerChallengesAsync();
    synchroniserEnFond();
    co_return cree;
}

QCoro::Task<> ChallengeProvider::rejoindreChallengeAsync(QString challengeId)
{
    auto inscription = m_repository.rejoindreChallenge(challengeId);
    co_await inscription;
    // Emitted after the write, so that a screen asking again reads the new membership. The list is
    // not reloaded here, as its rows carry nothing about who joined; the synchronisation started
    // next reloads it anyway.
    Q_EMIT changed();
    synchroniserEnFond();
}

QCoro::Task<> ChallengeProvider::ajouterProgressionAsync(QString challengeId, int n)
{
    auto ajout = m_repository.ajouterProgression(challengeId, n);
    co_await ajout;
    // As for joining, the chapters read are not part of the list's rows, so telling the screens to
    // ask again is enough.
    Q_EMIT changed();
    synchroniserEnFond();
}

QCoro::Task<> ChallengeProvider::supprimerChallengeAsync(QString challengeId)
{
    auto suppression = m_repository.supprimerChallenge(challengeId);
    co_await suppression;
    co_await chargerChallengesAsync();
    synchroniserEnFond();
}

QCoro::Task<> ChallengeProvider::modifierPseudoAsync(QString pseudo)
{
    auto modification = m_repository.modifierPseudo(pseudo);
    co_await modification;
    // The profile is read back from the repository, so m_profil holds what was stored and not what
    // was typed. Unlike the changes to challenges, this one starts no synchronisation.
    auto lecture = m_repository.getOuCreerProfil();
    m_profil = co_await lecture;
    Q_EMIT profilChanged();
    Q_EMIT changed();
}

QCoro::Task<QVariantList> ChallengeProvider::getClassementAsync(QString challengeId)
{
    auto distant = m_sync.getClassementDistant(challengeId);
    const std::optional<QVariantList> classement = co_await distant;
    // Only an absent result leads to the local leaderboard; an exception from the remote call goes
    // to the caller.
    if (classement)
        co_return *classement;
    auto local = m_repository.getClassementLocal(challengeId);
    co_return co_await local;
}

// --- Incoming links --------------------------------------------------------------------

QCoro::Task<std::optional<Challenge>> ChallengeProvider::ouvrirLienAsync(IncomingLink lien)
{
    // The id is taken from the link before any lookup, so a link of another kind ends here without
    // reading the database or the network.
    const std::optional<QString> id = LienChallenge::idDepuisLien(lien);
    if (!id)
        co_return std::nullopt;
    // The list is not reloaded: a challenge stored here is listed at its next load.
    auto recherche = LienChallenge::trouver(m_repository, m_sync, *id);
    std::optional<Challenge> challenge = co_await recherche;
    // The challenge travels as a QVariant, the form that periode, texteInvitation and
    // sujetInvitation accept back from QML.
    if (challenge)
        Q_EMIT ouvertureDemandee(QVariant::fromValue(*challenge));
    else
        qCDebug(lcChallenges) << "No challenge" << *id << "here or on the server";
    co_return challenge;
}

// The coroutine lambda captures nothing on purpose: captures would live in the temporary closure,
// destroyed at the end of the statement while the coroutine may still be suspended. Parameters are
// kept in the coroutine's frame, and the link is taken by value because `lien` may end with this
// call.
void ChallengeProvider::ouvrirLien(const IncomingLink &lien)
{
    qCDebug(lcChallenges) << "Incoming link" << lien.url.toDisplayString() << lien.segments;
    // The lookup runs on the database's thread and the network; this object lives for the run.
    [](ChallengeProvider *moi, IncomingLink entrant) -> QCoro::Task<> {
        // The task is not awaited by anyone, so an exception has to be handled here to be noticed.
        try {
            co_await moi->ouvrirLienAsync(std::move(entrant));
        } catch (...) {
            qCWarning(lcChallenges).noquote()
                << "opening a challenge link:" << descriptionErreur(std::current_exception());
        }
    }(this, lien);
}

// --- QML -------------------------------------------------------------------------------

QCoro::QmlTask ChallengeProvider::init()
{
    return operationQml(this, initAsync(), tr("Impossible de charger les challenges : %1"), lcChallenges);
}

QCoro::QmlTask ChallengeProvider::chargerChallenges()
{
    return operationQml(this, chargerChallengesAsync(), tr("Impossible de charger les challenges : %1"), lcChallenges);
}

QCoro::QmlTask ChallengeProvider::synchroniser()
{
    // No message to announce: the outcome is shown by m_etatSynchronisation.
    return operationQml(this, synchroniserAsync(), QString(), lcChallenges);
}

QCoro::QmlTask ChallengeProvider::creerChallenge(const QDateTime &debut, const QDateTime &fin,
                                                 const QString &description, const QString &titre)
{
    // Trimmed before the test, so "  " becomes no description and " Luc " becomes "Luc". A title
    // made of blanks reaches creerChallengeAsync empty and is refused there.
    const QString descriptionNette = description.trimmed();
    auto creation = creerChallengeAsync(
        debut, fin, descriptionNette.isEmpty() ? std::nullopt : std::optional<QString>(descriptionNette),
        titre.trimmed());
    // Announced by `echec` like the others; the creation screen, on top, shows it itself.
    return operationQml(this, std::move(creation), tr("Impossible de créer le challenge : %1"), lcChallenges);
}

QCoro::QmlTask ChallengeProvider::rejoindreChallenge(const QString &challengeId)
{
    return operationQml(this, rejoindreChallengeAsync(challengeId), tr("Impossible de rejoindre le challenge : %1"),
                        lcChallenges);
}

QCoro::QmlTask ChallengeProvider::ajouterProgression(const QString &challengeId, int n)
{
    return operationQml(this, ajouterProgressionAsync(challengeId, n),
                        tr("Impossible d'enregistrer ta progression : %1"), lcChallenges);
}

QCoro::QmlTask ChallengeProvider::supprimerChallenge(const QString &challengeId)
{
    return operationQml(this, supprimerChallengeAsync(challengeId), tr("Impossible de supprimer le challenge : %1"),
                        lcChallenges);
}

QCoro::QmlTask ChallengeProvider::modifierPseudo(const QString &pseudo)
{
    return operationQml(this, modifierPseudoAsync(pseudo.trimmed()), tr("Impossible d'enregistrer ton pseudo : %1"),
                        lcChallenges);
}

bool ChallengeProvider::pseudoDejaPersonnalise() const
{
    return m_repository.pseudoDejaPersonnalise();
}

QCoro::QmlTask ChallengeProvider::aRejoint(const QString &challengeId)
{
    // The repository's task is passed on directly, as a plain read has no state of this object to
    // update.
    return operationQml(this, m_repository.aRejoint(challengeId), tr("Impossible de lire le challenge : %1"),
                        lcChallenges);
}

QCoro::QmlTask ChallengeProvider::getProgressionUtilisateur(const QString &challengeId)
{
    return operationQml(this, m_repository.getProgressionUtilisateur(challengeId),
                        tr("Impossible de lire le challenge : %1"), lcChallenges);
}

QCoro::QmlTask ChallengeProvider::getClassement(const QString &challengeId)
{
    // A leaderboard that cannot be read is logged; the screen keeps its waiting state.
    return operationQml(this, getClassementAsync(challengeId), QString(), lcChallenges);
}

bool ChallengeProvider::estCreateur(const QString &creePar) const
{
    return m_profil && m_profil->id == creePar;
}

QString ChallengeProvider::periode(const QVariant &challenge) const
{
    // Uses the present time, while the model's rows use that of the last load. For a challenge
    // ending at 12:00 in a list loaded at 11:59, this may already say "termine" at 12:01 while its
    // row still says "en_cours".
    return ChallengesModel::periode(depuisQml(challenge), m_horloge.maintenant());
}

QString ChallengeProvider::texteInvitation(const QVariant &challenge) const
{
    const Challenge c = depuisQml(challenge);
    // Both values go in through a single `arg` call, which replaces the markers in one pass. With
    // chained calls, a title containing "%2" would receive the link in its middle.
    return tr("Rejoins-moi sur le défi \"%1\" dans Sefalu ! %2").arg(c.titre, m_sync.genererLienPartage(c.id));
}

QString ChallengeProvider::sujetInvitation(const QVariant &challenge) const
{
    return tr("Défi biblique — %1").arg(depuisQml(challenge).titre);
}

QVariant ChallengeProvider::profilQml() const
{
    return m_profil ? QVariant::fromValue(*m_profil) : QVariant();
}
