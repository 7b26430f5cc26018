/*
 * Keeps the reading plans, the active plan, the read counts and the reader's statistics in memory,
 * as last read from the repository. A change is written to the repository first. Creating,
 * modifying or deleting a plan then reloads everything through `chargerPlansAsync`, while marking
 * chapters re-reads only one count and the statistics through `relireProgression`. Both paths
 * rebuild the list model before emitting their signals, then run the behind-schedule check. The
 * QML forms convert their arguments and hand the matching `Async` coroutine to `operationQml`.
 */
#include "PlanLectureProvider.h"

#include "BibleProvider.h"
#include "core/errors/DescriptionErreur.h"
#include "core/errors/MessageLecteur.h"
#include "core/utils/DateHelper.h"
#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"
#include "data/preferences/PreferencesService.h"
#include "services/notifications/NotificationService.h"

#include <algorithm>

namespace {
// Returned by `totalChapitres` when the books loaded add up to less than 1.
constexpr int chapitresBibleEntiere = 1189;

// Keeps the order and the two fields that identify a chapter for the repository.
QList<ChapitrePlan> chapitresPourStore(const QList<ChapitreEntree> &chapitres)
{
    QList<ChapitrePlan> resultat;
    resultat.reserve(chapitres.size());
    for (const ChapitreEntree &chapitre : chapitres)
        resultat.append(ChapitrePlan{chapitre.livreAbreviation, chapitre.chapitre});
    return resultat;
}

} // namespace

// Loads nothing by itself: the first load waits for `initAsync`. The preferences, notifications,
// Bible and clock are held by reference, so they must outlive this object. The callback given to
// `m_etat` starts the load again through `charger`.
PlanLectureProvider::PlanLectureProvider(DatabaseHelper &databases, PreferencesService &preferences,
                                         NotificationService &notifications, BibleProvider &bible,
                                         const Horloge &horloge, QObject *parent)
    : QObject(parent),
      m_repository(databases, horloge),
      m_preferences(preferences),
      m_notifications(notifications),
      m_bible(bible),
      m_horloge(horloge),
      m_etat([this] { charger(); })
{
    // Book names and the chapter of the day follow the Bible being read.
    connect(&m_bible, &BibleProvider::livresChanged, this, &PlanLectureProvider::progressionChanged);
}

PlanLectureProvider::~PlanLectureProvider() = default;

// --- Loading -------------------------------------------------------------------------

QCoro::Task<> PlanLectureProvider::initAsync()
{
    if (m_initialise)
        co_return;
    // Raised before the first suspension, so a second call made during the load ends at once
    // instead of starting another. It stays raised after a failure; the retry goes through
    // `charger`, which does not look at it.
    m_initialise = true;
    co_await chargerPlansAsync();
}

void PlanLectureProvider::charger()
{
    // The object is passed as a parameter, not captured: parameters live in the coroutine frame,
    // whereas captures would die with the temporary lambda at the end of this statement.
    [](PlanLectureProvider *plans) -> QCoro::Task<> {
        try {
            co_await plans->chargerPlansAsync();
        } catch (...) {
            // Already shown through `etat`, with its retry.
        }
    }(this);
}

QCoro::Task<> PlanLectureProvider::chargerPlansAsync()
{
    // A reload started meanwhile (a plan created during the first load) read later rows:
    // only the newest load lands.
    const int generation = ++m_generationChargement;
    // An empty list also covers the retry of a failed first load and a reload when there are no
    // plans: both show the loading state again.
    if (m_plans.isEmpty())
        m_etat.setChargement();
    // The rows are gathered in locals, so a read that fails halfway, or a load that has been
    // overtaken, leaves the members as they were.
    QList<PlanLecture> plans;
    std::optional<PlanLecture> actif;
    QHash<int, int> chapitresLusParPlan;
    StatistiquesLecture statistiques;
    try {
        auto tousLesPlans = m_repository.getTousLesPlans();
        plans = co_await tousLesPlans;
        auto lectureActif = m_repository.getPlanActif();
        actif = co_await lectureActif;
        auto comptes = m_repository.compterChapitresLusParPlan();
        chapitresLusParPlan = co_await comptes;
        auto lectureStatistiques = m_repository.getStatistiquesGlobales();
        statistiques = co_await lectureStatistiques;
    } catch (...) {
        // The failure shows with its retry; the caller hears of it too.
        if (generation == m_generationChargement)
            m_etat.setEchec(std::current_exception(), lcPlans(), "loading the reading plans");
        // An overtaken load that fails still throws to its own caller; only the shared state is
        // spared.
        throw;
    }
    // For example, load 1 is suspended when load 2 raises the counter to 2. When load 1 resumes, 1
    // differs from 2 and its rows are dropped without an error.
    if (generation != m_generationChargement)
        co_return;
    m_plans = std::move(plans);
    m_planActif = std::move(actif);
    m_chapitresLusParPlan = std::move(chapitresLusParPlan);
    // Reads the members, because the locals have just been moved from. An active plan must have an
    // id here; a plan absent from the hash counts 0 chapters.
    m_chapitresLusPlanActif = m_planActif ? m_chapitresLusParPlan.value(*m_planActif->id) : 0;
    m_statistiques = std::move(statistiques);
    // Rebuilt before the signals, so that their handlers find rows that match the new plans.
    actualiserModele();
    // The state first: whoever hears of the new plans sees the load finished.
    if (m_plans.isEmpty())
        m_etat.setVide();
    else
        m_etat.setPret();
    Q_EMIT plansChanged();
    Q_EMIT progressionChanged();
    Q_EMIT statistiquesChanged();
    // Comes last and catches its own exceptions, so the notice can neither delay the display nor
    // make the load fail.
    co_await notifierRetard();
}

QCoro::Task<> PlanLectureProvider::notifierRetard()
{
    if (!m_planActif)
        co_return;
    // A notification that cannot be shown never stands in the way of the plans.
    try {
        co_await m_notifications.notifierSiRetard(*m_planActif, m_chapitresLusPlanActif);
    } catch (...) {
        qCWarning(lcPlans).noquote() << "behind-schedule notice:" << descriptionErreur(std::current_exception());
    }
}

void PlanLectureProvider::actualiserModele()
{
    // Read once, so that the chapters expected in each plan are computed for the same instant.
    const QDateTime maintenant = m_horloge.maintenant();
    QList<PlansModel::Ligne> lignes;
    lignes.reserve(m_plans.size());
    for (const PlanLecture &plan : std::as_const(m_plans)) {
        // A plan without an id, or with no entry in the hash, shows 0 chapters read.
        lignes.append(PlansModel::Ligne{plan, plan.id ? m_chapitresLusParPlan.value(*plan.id) : 0,
                                        plan.chapitresAttendus(maintenant),
                                        DateHelper::echeanceDepassee(plan.dateFinPrevue, m_horloge)});
    }
    m_modelePlans.setLignes(std::move(lignes));
}

// --- Changes -------------------------------------------------------------------------

QCoro::Task<> PlanLectureProvider::creerPlanRapideAsync(int dureeJours, QString nom, int totalChapitres)
{
    // `std::nullopt` means that no books were chosen; `creerPlanPersonnaliseAsync` passes its
    // list, even an empty one.
    co_await creerEtRecharger(nom, dureeJours, totalChapitres, std::nullopt);
}

QCoro::Task<> PlanLectureProvider::creerPlanPersonnaliseAsync(int dureeJours, QStringList livreAbreviations,
                                                              QString nom, int totalChapitres)
{
    co_await creerEtRecharger(nom, dureeJours, totalChapitres, livreAbreviations);
}

// The arguments are taken by value because the coroutine outlives the call expression: a reference
// could dangle after the first suspension. If the creation or the reload throws, the reminder is
// left untouched.
QCoro::Task<> PlanLectureProvider::creerEtRecharger(QString nom, int dureeJours, int totalChapitres,
                                                    std::optional<QStringList> livreAbreviations)
{
    auto creation = m_repository.creerPlan(nom, dureeJours, totalChapitres, livreAbreviations);
    co_await creation;
    co_await chargerPlansAsync();
    // The plan is made: a reminder that cannot be set is logged, not reported as a failed creation.
    try {
        // The time is read from the preferences at this moment, so the reminder follows the latest
        // stored choice.
        auto rappel =
            m_notifications.planifierRappelQuotidien(m_preferences.getHeureRappel(), m_preferences.getMinuteRappel());
        co_await rappel;
    } catch (...) {
        qCWarning(lcPlans).noquote() << "daily reminder:" << descriptionErreur(std::current_exception());
    }
}

QCoro::Task<> PlanLectureProvider::modifierPlanAsync(int id, std::optional<int> dureeJours, std::optional<QString> nom)
{
    auto modification = m_repository.modifierPlan(id, dureeJours, nom);
    co_await modification;
    // A full reload, so that the figures derived from the plan are computed again and the
    // behind-schedule check runs on the new values.
    co_await chargerPlansAsync();
}

QCoro::Task<> PlanLectureProvider::supprimerPlanAsync(int id)
{
    auto suppression = m_repository.supprimerPlan(id);
    co_await suppression;
    co_await chargerPlansAsync();
    // Tested after the reload: before it, `m_planActif` could still hold the deleted plan, and the
    // reminder would be kept for nothing.
    if (m_planActif)
        co_return;
    // The plan is gone: a reminder that cannot be cancelled is logged, not reported as a failed deletion.
    try {
        auto annulation = m_notifications.annulerRappelQuotidien();
        co_await annulation;
    } catch (...) {
        qCWarning(lcPlans).noquote() << "cancelling the daily reminder:" << descriptionErreur(std::current_exception());
    }
}

QCoro::Task<> PlanLectureProvider::marquerChapitreLuAsync(QString livreAbreviation, int chapitre)
{
    if (!m_planActif)
        co_return;
    // Copied before the first suspension, since a reload may replace `m_planActif` meanwhile. The
    // mark and the count read afterwards thus concern the same plan.
    const int planId = *m_planActif->id;
    auto marque = m_repository.marquerChapitreLu(planId, livreAbreviation, chapitre);
    co_await marque;
    co_await relireProgression(planId);
}

// Works on the plan given, active or not, and passes the day's chapters to the repository in a
// single call.
QCoro::Task<> PlanLectureProvider::basculerJourLuAsync(int planId, QList<ChapitreEntree> chapitres, bool lu)
{
    const QList<ChapitrePlan> pourStore = chapitresPourStore(chapitres);
    if (lu) {
        auto marque = m_repository.marquerChapitresLus(planId, pourStore);
        co_await marque;
    } else {
        auto demarque = m_repository.demarquerChapitresLus(planId, pourStore);
        co_await demarque;
    }
    co_await relireProgression(planId);
}

// The light counterpart of `chargerPlansAsync` when only progress has moved: the list of plans is
// not read again, so `plansChanged` is not emitted.
QCoro::Task<> PlanLectureProvider::relireProgression(int planId)
{
    // An unset id never equals `planId`, so the comparison needs no separate test.
    const bool estActif = m_planActif && m_planActif->id == planId;
    // Every plan's card shows its own count, active or not.
    auto compte = m_repository.compterChapitresLus(planId);
    const int chapitresLus = co_await compte;
    // Replaces the previous count, and must come before `actualiserModele`, which takes the
    // figures of the rows from this hash.
    m_chapitresLusParPlan.insert(planId, chapitresLus);
    if (estActif)
        m_chapitresLusPlanActif = chapitresLus;
    // The reader's totals and streak move with each chapter read.
    auto statistiques = m_repository.getStatistiquesGlobales();
    m_statistiques = co_await statistiques;
    actualiserModele();
    Q_EMIT progressionChanged();
    Q_EMIT statistiquesChanged();
    if (estActif)
        co_await notifierRetard();
}

// --- Scheduling ----------------------------------------------------------------------

std::optional<ChapitreEntree> PlanLectureProvider::prochainChapitre(const QList<Livre> &livres) const
{
    if (!m_planActif || livres.isEmpty())
        return std::nullopt;
    // The position comes from the number of chapters read, not from which ones: with 5 counted,
    // the calendar is asked for what follows five chapters, whichever were ticked.
    return CalendrierPlan(*m_planActif, livres).prochainChapitre(m_chapitresLusPlanActif);
}

int PlanLectureProvider::chapitresAttendusPlanActif() const
{
    return m_planActif ? m_planActif->chapitresAttendus(m_horloge.maintenant()) : 0;
}

bool PlanLectureProvider::planActifTermine() const
{
    // The test for books matters: without them `prochainChapitre` also returns nothing, and a plan
    // barely begun would pass for completed until the Bible is loaded.
    return m_planActif && !m_bible.livres().isEmpty() && !prochainChapitre(m_bible.livres());
}

QCoro::Task<QList<JourPlan>> PlanLectureProvider::listeJoursAsync(PlanLecture plan, QList<Livre> livres)
{
    // The plan must come from the database: its id is dereferenced without a test.
    auto cles = m_repository.getClesChapitresLus(*plan.id);
    // The keys tell which chapters were read, where the stored counts only tell how many.
    const QSet<QString> lus = co_await cles;
    co_return CalendrierPlan(plan, livres).listeJours(lus);
}

QVariantList PlanLectureProvider::joursRecents() const
{
    const QDate aujourdhui = m_horloge.aujourdhui();
    // A set makes each of the lookups below direct, and a date listed twice does no harm.
    const QSet<QDate> lus(m_statistiques.joursDeLecture.cbegin(), m_statistiques.joursDeLecture.cend());
    QVariantList jours;
    // Runs from 27 down to 0, giving 28 entries. If today is 28 March, the first entry is 1 March
    // and the last, with offset 0, is today.
    for (int decalage = joursCalendrier - 1; decalage >= 0; --decalage) {
        const QDate date = aujourdhui.addDays(-decalage);
        jours.append(QVariantMap{{QStringLiteral("date"), date},
                                 {QStringLiteral("jour"), date.day()},
                                 {QStringLiteral("lu"), lus.contains(date)},
                                 {QStringLiteral("aujourdhui"), decalage == 0}});
    }
    return jours;
}

// --- QML forms -----------------------------------------------------------------------

QCoro::QmlTask PlanLectureProvider::init()
{
    return operationQml(this, initAsync(), tr("Impossible de charger les plans : %1"), lcPlans);
}

QCoro::QmlTask PlanLectureProvider::creerPlanRapide(int dureeJours, const QString &nom, int totalChapitres)
{
    // The coroutine takes its own copies of the strings, so the references received from QML need
    // only last for this call.
    return operationQml(this, creerPlanRapideAsync(dureeJours, nom, totalChapitres),
                        tr("Impossible de créer le plan : %1"), lcPlans);
}

QCoro::QmlTask PlanLectureProvider::creerPlanPersonnalise(int dureeJours, const QStringList &livreAbreviations,
                                                          const QString &nom, int totalChapitres)
{
    return operationQml(this, creerPlanPersonnaliseAsync(dureeJours, livreAbreviations, nom, totalChapitres),
                        tr("Impossible de créer le plan : %1"), lcPlans);
}

QCoro::QmlTask PlanLectureProvider::modifierPlan(int id, const QVariant &dureeJours, const QVariant &nom)
{
    std::optional<int> duree;
    bool ok = false;
    // Text that is not a number leaves `ok` false, so the duration stays unset, as it does for 0
    // or null; 30 is passed on.
    const int valeur = dureeJours.toInt(&ok);
    if (!dureeJours.isNull() && ok && valeur >= 1)
        duree = valeur;
    std::optional<QString> nouveauNom;
    // A name of spaces only counts as unchanged, and outer spaces are dropped otherwise: "  Matin
    // " becomes "Matin".
    if (!nom.isNull() && !nom.toString().trimmed().isEmpty())
        nouveauNom = nom.toString().trimmed();
    return operationQml(this, modifierPlanAsync(id, duree, nouveauNom), tr("Impossible de modifier le plan : %1"),
                        lcPlans);
}

QCoro::QmlTask PlanLectureProvider::supprimerPlan(int id)
{
    return operationQml(this, supprimerPlanAsync(id), tr("Impossible de supprimer le plan : %1"), lcPlans);
}

QCoro::QmlTask PlanLectureProvider::marquerChapitreLu(const QString &livreAbreviation, int chapitre)
{
    return operationQml(this, marquerChapitreLuAsync(livreAbreviation, chapitre),
                        tr("Impossible de marquer le chapitre : %1"), lcPlans);
}

QCoro::QmlTask PlanLectureProvider::basculerJourLu(int planId, const QVariantList &chapitres, bool lu)
{
    QList<ChapitreEntree> entrees;
    entrees.reserve(chapitres.size());
    for (const QVariant &chapitre : chapitres)
        entrees.append(ChapitreEntree::depuisMap(chapitre.toMap()));
    return operationQml(this, basculerJourLuAsync(planId, entrees, lu), tr("Impossible d'enregistrer ce jour : %1"),
                        lcPlans);
}

bool PlanLectureProvider::ouvrirChapitre(const QString &livreAbreviation, int chapitre)
{
    const QList<Livre> &livres = m_bible.livres();
    const auto livre =
        std::find_if(livres.cbegin(), livres.cend(), [&](const Livre &l) { return l.abreviation == livreAbreviation; });
    if (livre == livres.cend())
        return false;
    // The variant holds a copy of the book, independent of the list it was found in. The chapter
    // number is not checked here, so true means that the load was requested, not that the chapter
    // exists.
    m_bible.chargerChapitre(QVariant::fromValue(*livre), chapitre);
    return true;
}

int PlanLectureProvider::totalChapitres() const
{
    int total = 0;
    for (const Livre &livre : m_bible.livres())
        total += livre.nbChapitres;
    // The result is therefore at least 1, whatever the books contain.
    return total < 1 ? chapitresBibleEntiere : total;
}

int PlanLectureProvider::totalChapitresLivres(const QStringList &livreAbreviations) const
{
    int total = 0;
    // Goes through the books rather than the names, so a name given twice counts once and an
    // unknown one adds nothing: a 50-chapter book listed twice gives 50.
    for (const Livre &livre : m_bible.livres()) {
        if (livreAbreviations.contains(livre.abreviation))
            total += livre.nbChapitres;
    }
    return total;
}

// --- State ---------------------------------------------------------------------------

QVariant PlanLectureProvider::planActifQml() const
{
    // A variant holding `nullptr` reaches QML as null, whereas an invalid one would arrive as
    // undefined.
    return m_planActif ? QVariant::fromValue(*m_planActif) : QVariant::fromValue(nullptr);
}

QVariant PlanLectureProvider::chapitreDuJourQml() const
{
    // Computed at each read from the books of the moment, which is why the constructor ties
    // `livresChanged` to `progressionChanged`.
    const auto chapitre = prochainChapitre(m_bible.livres());
    return chapitre ? QVariant(chapitre->versMap()) : QVariant::fromValue(nullptr);
}
