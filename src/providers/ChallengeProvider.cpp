/*
 * Runs the reading challenges for QML on top of a local store and a synchronisation service. Each
 * asynchronous operation is a coroutine; most QML entry points hand theirs to `pourQml`, which
 * logs a failure, emits `echec` and calls the callback. Changes are written to the store first;
 * creating, joining, progressing and deleting then start a synchronisation in the background,
 * which ends by reloading the list into `m_modele`. `initAsync` must read the profile before the
 * list, because the model receives the reader's id along with the rows.
 */
#include "ChallengeProvider.h"

#include "core/errors/DescriptionErreur.h"
#include "core/errors/MessageLecteur.h"
#include "core/utils/Logging.h"
#include "core/utils/ResultatQml.h"
#include "core/utils/TacheDetachee.h"
#include "services/challenges/ChallengeSyncService.h"

#include <QJSEngine>

namespace {
// Local date-times of the creation form, stored without zone designator.
QString horodatageLocal(const QDateTime &instant)
{
    // The instant is converted to the device's zone and its offset dropped: 18:30 UTC on a UTC+2
    // device becomes "…T20:30:00.000".
    return instant.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

// A QVariant that cannot be converted to a Challenge gives a default-constructed one, not an
// error.
Challenge depuisQml(const QVariant &valeur)
{
    return valeur.value<Challenge>();
}
} // namespace

ChallengeProvider::ChallengeProvider(DatabaseHelper &databases, PreferencesService &preferences,
                                     ChallengeSyncService &sync, const Horloge &horloge, QObject *parent)
    : QObject(parent),
      m_repository(databases, preferences, horloge),
      m_sync(sync),
      m_horloge(horloge),
      m_etat([this] { chargerChallenges(); })
{}

ChallengeProvider::~ChallengeProvider() = default;

// --- Loading and synchronising ---------------------------------------------------------

QCoro::Task<> ChallengeProvider::initAsync()
{
    try {
        auto lecture = m_repository.getOuCreerProfil();
        m_profil = co_await lecture;
    } catch (...) {
        // The failure is both shown in `m_etat` and thrown again, so the list is not loaded and
        // the caller can report it too.
        m_etat.setEchec(std::current_exception(), lcChallenges(), "reading the reader's profile");
        throw;
    }
    Q_EMIT profilChanged();
    // The stored list is shown before the synchronisation starts, so the first display does not
    // wait for the service.
    co_await chargerChallengesAsync();
    synchroniserEnFond();
}

QCoro::Task<> ChallengeProvider::chargerChallengesAsync()
{
    setChargement(true);
    // Only an empty list switches to the loading state; a reload leaves the present rows on
    // screen, with `m_chargement` alone telling that work is going on.
    if (m_modele.rowCount() == 0)
        m_etat.setChargement();
    QList<Challenge> challenges;
    try {
        auto lecture = m_repository.getChallengesVisibles();
        challenges = co_await lecture;
    } catch (...) {
        // The flag is lowered by hand on this path since the throw skips the end of the method.
        // The model keeps its former rows.
        setChargement(false);
        m_etat.setEchec(std::current_exception(), lcChallenges(), "loading the challenges");
        throw;
    }
    // Read before the move below, after which `challenges` can no longer be relied on.
    const bool vide = challenges.isEmpty();
    m_modele.setChallenges(std::move(challenges), m_horloge.maintenant(), m_profil ? m_profil->id : QString());
    if (vide)
        m_etat.setVide(tr("Aucun challenge pour l'instant. Crée le premier avec le bouton +."));
    else
        m_etat.setPret();
    setChargement(false);
    Q_EMIT changed();
}

QCoro::Task<> ChallengeProvider::synchroniserAsync()
{
    // Synchronisations may overlap, so they are counted and the signal goes out only at the edges:
    // with two running, the count goes 1, 2, 1, 0 and only the first 1 and the 0 emit.
    if (++m_synchronisations == 1)
        Q_EMIT synchronisationEnCoursChanged();
    Q_EMIT changed();
    auto synchronisation = m_sync.synchroniser();
    co_await synchronisation; // a failure shows nothing: the list shows what is stored
    try {
        co_await chargerChallengesAsync();
    } catch (...) {
        // Already shown by the loading state.
    }
    if (--m_synchronisations == 0)
        Q_EMIT synchronisationEnCoursChanged();
    Q_EMIT changed();
}

void ChallengeProvider::synchroniserEnFond()
{
    // Not awaited: the operation that calls this finishes without waiting for the synchronisation.
    detacher(synchroniserAsync());
}

// --- Changes ---------------------------------------------------------------------------

QCoro::Task<> ChallengeProvider::creerChallengeAsync(QDateTime debut, QDateTime fin, std::optional<QString> description,
                                                     QString titre)
{
    // Cleared first because `setErreur` ignores an unchanged text: without this, the same failure
    // twice in a row would emit nothing the second time.
    setErreur({});
    try {
        // Equal dates are refused as well. The throw lands in the catch below, so bad input and a
        // failing store are reported the same way.
        if (titre.trimmed().isEmpty() || !debut.isValid() || !fin.isValid() || fin <= debut)
            throw InvalidInputError(QStringLiteral("challenge refusé : titre vide ou dates dans le désordre"));
        auto creation = m_repository.creerChallenge(titre, description, horodatageLocal(debut), horodatageLocal(fin));
        co_await creation;
        co_await chargerChallengesAsync();
    } catch (...) {
        const auto erreur = std::current_exception();
        qCWarning(lcChallenges).noquote() << "creating a challenge:" << descriptionErreur(erreur);
        // The failure stops here, in `m_erreur`, and the task ends normally; that is why `pourQml`
        // emits no `echec` for it.
        setErreur(tr("Impossible de créer le challenge : %1").arg(messageLecteur(genreErreur(erreur))));
        co_return;
    }
    synchroniserEnFond();
}

QCoro::Task<> ChallengeProvider::rejoindreChallengeAsync(QString challengeId)
{
    // A failure leaves through the await, so neither `changed` nor the synchronisation follows a
    // join that was not stored.
    auto inscription = m_repository.rejoindreChallenge(challengeId);
    co_await inscription;
    Q_EMIT changed();
    synchroniserEnFond();
}

QCoro::Task<> ChallengeProvider::ajouterProgressionAsync(QString challengeId, int n)
{
    auto ajout = m_repository.ajouterProgression(challengeId, n);
    co_await ajout;
    Q_EMIT changed();
    synchroniserEnFond();
}

QCoro::Task<> ChallengeProvider::supprimerChallengeAsync(QString challengeId)
{
    auto suppression = m_repository.supprimerChallenge(challengeId);
    co_await suppression;
    // Reloaded at once so that the list reflects the deletion without waiting for the
    // synchronisation.
    co_await chargerChallengesAsync();
    synchroniserEnFond();
}

QCoro::Task<> ChallengeProvider::modifierPseudoAsync(QString pseudo)
{
    auto modification = m_repository.modifierPseudo(pseudo);
    co_await modification;
    // The profile is read back from the store, so `m_profil` holds what was saved, not what was
    // typed.
    auto lecture = m_repository.getOuCreerProfil();
    m_profil = co_await lecture;
    Q_EMIT profilChanged();
    Q_EMIT changed();
}

QCoro::Task<QVariantList> ChallengeProvider::getClassementAsync(QString challengeId)
{
    auto distant = m_sync.getClassementDistant(challengeId);
    const std::optional<QVariantList> classement = co_await distant;
    // Only an absent remote result falls back to the local ranking; a remote list that is present
    // but empty is returned as it is.
    if (classement)
        co_return *classement;
    auto local = m_repository.getClassementLocal(challengeId);
    co_return co_await local;
}

void ChallengeProvider::demanderOuverture(const Challenge &challenge)
{
    Q_EMIT ouvertureDemandee(QVariant::fromValue(challenge));
}

// --- QML -------------------------------------------------------------------------------

template<typename T>
QCoro::Task<> ChallengeProvider::pourQml(QCoro::Task<T> tache, QString phrase, QJSValue fini)
{
    // The outcome comes back as a value holding either an error or a result, so both cases reach
    // the callback below. The parameters are taken by value because the coroutine outlives the QML
    // call that started it.
    auto execution = resultatPourQml(std::move(tache));
    const ResultatQml resultat = co_await execution;
    if (resultat.erreur) {
        qCWarning(lcChallenges).noquote() << phrase.arg(descriptionErreur(resultat.erreur));
        // An empty phrase means a silent operation. Otherwise the reader gets the message for the
        // kind of error, while the detail stays in the log.
        if (!phrase.isEmpty())
            Q_EMIT echec(phrase.arg(messageLecteur(genreErreur(resultat.erreur))));
    }
    // `fini` is optional: left out, it is undefined and therefore not callable.
    if (fini.isCallable())
        fini.call(QJSValueList{resultat.valeur});
}

void ChallengeProvider::init(const QJSValue &fini)
{
    // The returned task may be dropped: a QCoro task starts at once and runs on without its
    // handle.
    pourQml(initAsync(), tr("Impossible de charger les challenges : %1"), fini);
}

void ChallengeProvider::chargerChallenges(const QJSValue &fini)
{
    pourQml(chargerChallengesAsync(), tr("Impossible de charger les challenges : %1"), fini);
}

void ChallengeProvider::synchroniser(const QJSValue &fini)
{
    pourQml(synchroniserAsync(), QString(), fini);
}

void ChallengeProvider::creerChallenge(const QDateTime &debut, const QDateTime &fin, const QString &description,
                                       const QString &titre, const QJSValue &fini)
{
    // A description made only of spaces counts as none and is passed as `nullopt`.
    const QString descriptionNette = description.trimmed();
    pourQml(creerChallengeAsync(debut, fin,
                                descriptionNette.isEmpty() ? std::nullopt : std::optional<QString>(descriptionNette),
                                titre.trimmed()),
            QString(), fini);
}

void ChallengeProvider::rejoindreChallenge(const QString &challengeId, const QJSValue &fini)
{
    pourQml(rejoindreChallengeAsync(challengeId), tr("Impossible de rejoindre le challenge : %1"), fini);
}

void ChallengeProvider::ajouterProgression(const QString &challengeId, int n, const QJSValue &fini)
{
    pourQml(ajouterProgressionAsync(challengeId, n), tr("Impossible d'enregistrer ta progression : %1"), fini);
}

void ChallengeProvider::supprimerChallenge(const QString &challengeId, const QJSValue &fini)
{
    pourQml(supprimerChallengeAsync(challengeId), tr("Impossible de supprimer le challenge : %1"), fini);
}

void ChallengeProvider::modifierPseudo(const QString &pseudo, const QJSValue &fini)
{
    pourQml(modifierPseudoAsync(pseudo.trimmed()), tr("Impossible d'enregistrer ton pseudo : %1"), fini);
}

bool ChallengeProvider::pseudoDejaPersonnalise() const
{
    return m_repository.pseudoDejaPersonnalise();
}

void ChallengeProvider::aRejoint(const QString &challengeId, const QJSValue &fini)
{
    pourQml(m_repository.aRejoint(challengeId), tr("Impossible de lire le challenge : %1"), fini);
}

void ChallengeProvider::getProgressionUtilisateur(const QString &challengeId, const QJSValue &fini)
{
    // The lambda captures nothing and takes the task as a parameter, which the coroutine frame
    // keeps; a capture would vanish with the temporary lambda while the task still runs.
    auto enEntier = [](QCoro::Task<qint64> tache) -> QCoro::Task<int> { co_return int(co_await tache); };
    pourQml(enEntier(m_repository.getProgressionUtilisateur(challengeId)), tr("Impossible de lire le challenge : %1"),
            fini);
}

void ChallengeProvider::getClassement(const QString &challengeId, const QJSValue &fini)
{
    // Bypasses `pourQml`: a failure is only logged, and the callback then receives an empty list.
    // Everything needed is passed as an argument, since captures would not survive this statement.
    [](ChallengeProvider *moi, QString id, QJSValue rappel) -> QCoro::Task<> {
        QVariantList classement;
        try {
            auto lecture = moi->getClassementAsync(id);
            classement = co_await lecture;
        } catch (...) {
            qCWarning(lcChallenges).noquote() << "leaderboard:" << descriptionErreur(std::current_exception());
        }
        // `qjsEngine` gives null for an object that no QML engine knows; the callback is then not
        // called, as the list could not be converted.
        QJSEngine *moteur = qjsEngine(moi);
        if (rappel.isCallable() && moteur)
            rappel.call(QJSValueList{moteur->toScriptValue(classement)});
    }(this, challengeId, fini);
}

bool ChallengeProvider::estCreateur(const QString &creePar) const
{
    // False for every challenge until the profile has been loaded.
    return m_profil && m_profil->id == creePar;
}

QString ChallengeProvider::periode(const QVariant &challenge) const
{
    return ChallengesModel::periode(depuisQml(challenge), m_horloge.maintenant());
}

QString ChallengeProvider::texteInvitation(const QVariant &challenge) const
{
    const Challenge c = depuisQml(challenge);
    // Both values go into one `arg` call, which replaces them in a single pass: a title containing
    // "%2" stays intact instead of swallowing the link.
    return tr("Rejoins-moi sur le défi \"%1\" dans Sefalu ! %2").arg(c.titre, m_sync.genererLienPartage(c.id));
}

QString ChallengeProvider::sujetInvitation(const QVariant &challenge) const
{
    return tr("Défi biblique — %1").arg(depuisQml(challenge).titre);
}

// --- State -----------------------------------------------------------------------------

void ChallengeProvider::setChargement(bool chargement)
{
    if (m_chargement == chargement)
        return;
    m_chargement = chargement;
    Q_EMIT chargementChanged();
}

void ChallengeProvider::setErreur(const QString &erreur)
{
    if (m_erreur == erreur)
        return;
    m_erreur = erreur;
    Q_EMIT erreurChanged();
}

QVariant ChallengeProvider::profilQml() const
{
    // Without a profile, QML reads an invalid QVariant, that is, undefined.
    return m_profil ? QVariant::fromValue(*m_profil) : QVariant();
}
