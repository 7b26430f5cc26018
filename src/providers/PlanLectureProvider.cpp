#include "PlanLectureProvider.h"

#include "BibleProvider.h"
#include "core/errors/DescriptionErreur.h"
#include "core/errors/MessageLecteur.h"
#include "core/utils/DateHelper.h"
#include "core/utils/Logging.h"
#include "core/utils/ResultatQml.h"
#include "data/preferences/PreferencesService.h"
#include "services/notifications/NotificationService.h"

#include <algorithm>

namespace {
constexpr int chapitresBibleEntiere = 1189;

QList<Livre> livresDuPlan(const PlanLecture &plan, const QList<Livre> &livres)
{
    QList<Livre> retenus;
    for (const Livre &livre : livres) {
        if (!plan.livreAbreviations || plan.livreAbreviations->contains(livre.abreviation))
            retenus.append(livre);
    }
    std::stable_sort(retenus.begin(), retenus.end(), [](const Livre &a, const Livre &b) { return a.ordre < b.ordre; });
    return retenus;
}

QList<ChapitrePlan> chapitresPourStore(const QList<ChapitreEntree> &chapitres)
{
    QList<ChapitrePlan> resultat;
    resultat.reserve(chapitres.size());
    for (const ChapitreEntree &chapitre : chapitres)
        resultat.append(ChapitrePlan{chapitre.livreAbreviation, chapitre.chapitre});
    return resultat;
}

} // namespace

QVariantMap ChapitreEntree::versMap() const
{
    return {{QStringLiteral("livreAbreviation"), livreAbreviation},
            {QStringLiteral("livreNom"), livreNom},
            {QStringLiteral("chapitre"), chapitre}};
}

PlanLectureProvider::PlanLectureProvider(DatabaseHelper &databases, PreferencesService &preferences,
                                         NotificationService &notifications, BibleProvider &bible,
                                         const Horloge &horloge, QObject *parent)
    : QObject(parent),
      m_repository(databases, horloge),
      m_preferences(preferences),
      m_notifications(notifications),
      m_bible(bible),
      m_horloge(horloge),
      m_etat([this] { chargerPlans(); })
{
    // Book names and the chapter of the day follow the Bible being read.
    connect(&m_bible, &BibleProvider::livresChanged, this, &PlanLectureProvider::progressionChanged);
}

PlanLectureProvider::~PlanLectureProvider() = default;

// --- Loading -------------------------------------------------------------------------

QCoro::Task<> PlanLectureProvider::initAsync()
{
    if (!m_initialise) {
        m_initialise = true;
        Q_EMIT initialiseChanged();
    }
    co_await chargerPlansAsync();
}

QCoro::Task<> PlanLectureProvider::chargerPlansAsync()
{
    setChargement(true);
    if (m_plans.isEmpty())
        m_etat.setChargement();
    try {
        auto tousLesPlans = m_repository.getTousLesPlans();
        m_plans = co_await tousLesPlans;
        auto actif = m_repository.getPlanActif();
        m_planActif = co_await actif;
        auto comptes = m_repository.compterChapitresLusParPlan();
        m_chapitresLusParPlan = co_await comptes;
        m_chapitresLusPlanActif = m_planActif ? m_chapitresLusParPlan.value(*m_planActif->id) : 0;
        auto statistiques = m_repository.getStatistiquesGlobales();
        m_statistiques = co_await statistiques;
    } catch (...) {
        // The spinner stops and the failure shows with its retry; the caller hears of it too.
        setChargement(false);
        m_etat.setEchec(std::current_exception(), lcPlans(), "loading the reading plans");
        throw;
    }
    actualiserModele();
    Q_EMIT plansChanged();
    Q_EMIT progressionChanged();
    Q_EMIT statistiquesChanged();
    if (m_plans.isEmpty())
        m_etat.setVide();
    else
        m_etat.setPret();
    setChargement(false);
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
    const QDateTime maintenant = m_horloge.maintenant();
    QList<PlansModel::Ligne> lignes;
    lignes.reserve(m_plans.size());
    for (const PlanLecture &plan : std::as_const(m_plans)) {
        lignes.append(PlansModel::Ligne{plan, plan.id ? m_chapitresLusParPlan.value(*plan.id) : 0,
                                        plan.chapitresAttendus(maintenant),
                                        DateHelper::echeanceDepassee(plan.dateFinPrevue, m_horloge)});
    }
    m_modelePlans.setLignes(std::move(lignes));
}

// --- Changes -------------------------------------------------------------------------

QCoro::Task<> PlanLectureProvider::creerPlanRapideAsync(int dureeJours, QString nom, int totalChapitres)
{
    co_await creerEtRecharger(nom, dureeJours, totalChapitres, std::nullopt);
}

QCoro::Task<> PlanLectureProvider::creerPlanPersonnaliseAsync(int dureeJours, QStringList livreAbreviations,
                                                              QString nom, int totalChapitres)
{
    co_await creerEtRecharger(nom, dureeJours, totalChapitres, livreAbreviations);
}

QCoro::Task<> PlanLectureProvider::creerEtRecharger(QString nom, int dureeJours, int totalChapitres,
                                                    std::optional<QStringList> livreAbreviations)
{
    setErreur({});
    try {
        auto creation = m_repository.creerPlan(nom, dureeJours, totalChapitres, livreAbreviations);
        co_await creation;
        co_await chargerPlansAsync();
    } catch (...) {
        const auto erreur = std::current_exception();
        qCWarning(lcPlans).noquote() << "creating a plan:" << descriptionErreur(erreur);
        setErreur(tr("Impossible de créer le plan : %1").arg(messageLecteur(genreErreur(erreur))));
        co_return;
    }
    // The plan is made: a reminder that cannot be set is logged, not reported as a failed creation.
    try {
        auto rappel =
            m_notifications.planifierRappelQuotidien(m_preferences.getHeureRappel(), m_preferences.getMinuteRappel());
        co_await rappel;
    } catch (...) {
        qCWarning(lcPlans).noquote() << "daily reminder:" << descriptionErreur(std::current_exception());
    }
}

QCoro::Task<> PlanLectureProvider::modifierPlanAsync(int id, std::optional<int> dureeJours, std::optional<QString> nom)
{
    setErreur({});
    try {
        auto modification = m_repository.modifierPlan(id, dureeJours, nom);
        co_await modification;
        co_await chargerPlansAsync();
    } catch (...) {
        const auto erreur = std::current_exception();
        qCWarning(lcPlans).noquote() << "editing plan" << id << ":" << descriptionErreur(erreur);
        setErreur(tr("Impossible de modifier le plan : %1").arg(messageLecteur(genreErreur(erreur))));
    }
}

QCoro::Task<> PlanLectureProvider::supprimerPlanAsync(int id)
{
    setErreur({});
    try {
        auto suppression = m_repository.supprimerPlan(id);
        co_await suppression;
        co_await chargerPlansAsync();
        if (!m_planActif) {
            auto annulation = m_notifications.annulerRappelQuotidien();
            co_await annulation;
        }
    } catch (...) {
        const auto erreur = std::current_exception();
        qCWarning(lcPlans).noquote() << "deleting plan" << id << ":" << descriptionErreur(erreur);
        setErreur(tr("Impossible de supprimer le plan : %1").arg(messageLecteur(genreErreur(erreur))));
    }
}

QCoro::Task<> PlanLectureProvider::marquerChapitreLuAsync(QString livreAbreviation, int chapitre)
{
    if (!m_planActif)
        co_return;
    const int planId = *m_planActif->id;
    auto marque = m_repository.marquerChapitreLu(planId, livreAbreviation, chapitre);
    co_await marque;
    co_await relireProgression(planId);
}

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

QCoro::Task<> PlanLectureProvider::relireProgression(int planId)
{
    const bool estActif = m_planActif && m_planActif->id == planId;
    // Every plan's card shows its own count, active or not.
    auto compte = m_repository.compterChapitresLus(planId);
    const int chapitresLus = co_await compte;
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

QList<ChapitreEntree> PlanLectureProvider::chapitresDuPlan(const PlanLecture &plan, const QList<Livre> &livres)
{
    QList<ChapitreEntree> chapitres;
    for (const Livre &livre : livresDuPlan(plan, livres)) {
        for (int chapitre = 1; chapitre <= livre.nbChapitres; ++chapitre)
            chapitres.append(ChapitreEntree{livre.abreviation, livre.nom, chapitre});
    }
    return chapitres;
}

QList<JourPlan> PlanLectureProvider::listeJours(const PlanLecture &plan, const QList<Livre> &livres,
                                                const QSet<QString> &lus)
{
    const QList<ChapitreEntree> chapitres = chapitresDuPlan(plan, livres);
    const qint64 n = chapitres.size();
    const qint64 total = plan.totalChapitres;
    const qint64 duree = std::max(1, plan.dureeJours);
    QList<JourPlan> jours;
    qint64 places = 0;
    for (qint64 j = 1; j <= duree && places < n; ++j) {
        // Day j ends at ⌊j × total ÷ duration⌋, in integers so that the last day ends on the total.
        const qint64 fin = std::clamp(j * total / duree, places, n);
        if (fin == places)
            continue;
        JourPlan jour;
        jour.jour = int(j);
        jour.chapitres = chapitres.mid(places, fin - places);
        jour.label = formaterPlageLecture(jour.chapitres);
        jour.lu = std::all_of(jour.chapitres.cbegin(), jour.chapitres.cend(), [&lus](const ChapitreEntree &c) {
            return lus.contains(cleChapitre(c.livreAbreviation, c.chapitre));
        });
        jours.append(std::move(jour));
        places = fin;
    }
    return jours;
}

QString PlanLectureProvider::formaterPlageLecture(const QList<ChapitreEntree> &chapitres)
{
    QStringList segments;
    QString livre;
    int premier = 0;
    int precedent = 0;
    const auto fermer = [&] {
        if (premier == 0)
            return;
        segments.append(premier == precedent ? QStringLiteral("%1 %2").arg(livre).arg(premier)
                                             : QStringLiteral("%1 %2-%3").arg(livre).arg(premier).arg(precedent));
    };
    for (const ChapitreEntree &chapitre : chapitres) {
        if (premier != 0 && chapitre.livreNom == livre) {
            if (chapitre.chapitre != precedent + 1) {
                fermer();
                premier = chapitre.chapitre;
            }
        } else {
            fermer();
            livre = chapitre.livreNom;
            premier = chapitre.chapitre;
        }
        precedent = chapitre.chapitre;
    }
    fermer();
    return segments.join(QStringLiteral(" ; "));
}

std::optional<ChapitreEntree> PlanLectureProvider::prochainChapitre(const QList<Livre> &livres) const
{
    if (!m_planActif || livres.isEmpty())
        return std::nullopt;
    const QList<ChapitreEntree> chapitres = chapitresDuPlan(*m_planActif, livres);
    if (m_chapitresLusPlanActif < 0 || m_chapitresLusPlanActif >= chapitres.size())
        return std::nullopt;
    return chapitres.at(m_chapitresLusPlanActif);
}

int PlanLectureProvider::chapitresAttendusPlanActif() const
{
    return m_planActif ? m_planActif->chapitresAttendus(m_horloge.maintenant()) : 0;
}

bool PlanLectureProvider::planActifTermine() const
{
    return m_planActif && !m_bible.livres().isEmpty() && !prochainChapitre(m_bible.livres());
}

QCoro::Task<QList<JourPlan>> PlanLectureProvider::listeJoursAsync(PlanLecture plan, QList<Livre> livres)
{
    auto cles = m_repository.getClesChapitresLus(*plan.id);
    const QSet<QString> lus = co_await cles;
    co_return listeJours(plan, livres, lus);
}

QVariantList PlanLectureProvider::joursRecents() const
{
    const QDate aujourdhui = m_horloge.aujourdhui();
    const QSet<QDate> lus(m_statistiques.joursDeLecture.cbegin(), m_statistiques.joursDeLecture.cend());
    QVariantList jours;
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

template<typename T>
QCoro::Task<> PlanLectureProvider::pourQml(QCoro::Task<T> tache, QString phrase, QJSValue fini)
{
    auto execution = resultatPourQml(std::move(tache));
    const ResultatQml resultat = co_await execution;
    if (resultat.erreur) {
        qCWarning(lcPlans).noquote() << phrase.arg(descriptionErreur(resultat.erreur));
        Q_EMIT echec(phrase.arg(messageLecteur(genreErreur(resultat.erreur))));
    }
    if (fini.isCallable())
        fini.call(QJSValueList{resultat.valeur});
}

void PlanLectureProvider::init(const QJSValue &fini)
{
    pourQml(initAsync(), tr("Impossible de charger les plans : %1"), fini);
}

void PlanLectureProvider::chargerPlans(const QJSValue &fini)
{
    pourQml(chargerPlansAsync(), tr("Impossible de charger les plans : %1"), fini);
}

void PlanLectureProvider::creerPlanRapide(int dureeJours, const QString &nom, int totalChapitres, const QJSValue &fini)
{
    pourQml(creerPlanRapideAsync(dureeJours, nom, totalChapitres), QString(), fini);
}

void PlanLectureProvider::creerPlanPersonnalise(int dureeJours, const QStringList &livreAbreviations,
                                                const QString &nom, int totalChapitres, const QJSValue &fini)
{
    pourQml(creerPlanPersonnaliseAsync(dureeJours, livreAbreviations, nom, totalChapitres), QString(), fini);
}

void PlanLectureProvider::modifierPlan(int id, const QVariant &dureeJours, const QVariant &nom, const QJSValue &fini)
{
    std::optional<int> duree;
    bool ok = false;
    const int valeur = dureeJours.toInt(&ok);
    if (!dureeJours.isNull() && ok && valeur >= 1)
        duree = valeur;
    std::optional<QString> nouveauNom;
    if (!nom.isNull() && !nom.toString().trimmed().isEmpty())
        nouveauNom = nom.toString().trimmed();
    pourQml(modifierPlanAsync(id, duree, nouveauNom), QString(), fini);
}

void PlanLectureProvider::supprimerPlan(int id, const QJSValue &fini)
{
    pourQml(supprimerPlanAsync(id), QString(), fini);
}

void PlanLectureProvider::marquerChapitreLu(const QString &livreAbreviation, int chapitre, const QJSValue &fini)
{
    pourQml(marquerChapitreLuAsync(livreAbreviation, chapitre), tr("Impossible de marquer le chapitre : %1"), fini);
}

void PlanLectureProvider::basculerJourLu(int planId, const QVariantList &chapitres, bool lu, const QJSValue &fini)
{
    QList<ChapitreEntree> entrees;
    for (const QVariant &chapitre : chapitres) {
        const QVariantMap map = chapitre.toMap();
        entrees.append(ChapitreEntree{map.value(QStringLiteral("livreAbreviation")).toString(),
                                      map.value(QStringLiteral("livreNom")).toString(),
                                      map.value(QStringLiteral("chapitre")).toInt()});
    }
    pourQml(basculerJourLuAsync(planId, entrees, lu), tr("Impossible d'enregistrer ce jour : %1"), fini);
}

bool PlanLectureProvider::ouvrirChapitre(const QString &livreAbreviation, int chapitre)
{
    const QList<Livre> &livres = m_bible.livres();
    const auto livre =
        std::find_if(livres.cbegin(), livres.cend(), [&](const Livre &l) { return l.abreviation == livreAbreviation; });
    if (livre == livres.cend())
        return false;
    m_bible.chargerChapitre(QVariant::fromValue(*livre), chapitre);
    return true;
}

int PlanLectureProvider::totalChapitres() const
{
    int total = 0;
    for (const Livre &livre : m_bible.livres())
        total += livre.nbChapitres;
    return total < 1 ? chapitresBibleEntiere : total;
}

int PlanLectureProvider::totalChapitresLivres(const QStringList &livreAbreviations) const
{
    int total = 0;
    for (const Livre &livre : m_bible.livres()) {
        if (livreAbreviations.contains(livre.abreviation))
            total += livre.nbChapitres;
    }
    return total;
}

// --- State ---------------------------------------------------------------------------

void PlanLectureProvider::setErreur(const QString &erreur)
{
    if (erreur == m_erreur)
        return;
    m_erreur = erreur;
    Q_EMIT erreurChanged();
}

void PlanLectureProvider::setChargement(bool chargement)
{
    if (chargement == m_chargement)
        return;
    m_chargement = chargement;
    Q_EMIT chargementChanged();
}

QVariant PlanLectureProvider::planActifQml() const
{
    return m_planActif ? QVariant::fromValue(*m_planActif) : QVariant::fromValue(nullptr);
}

QVariant PlanLectureProvider::chapitreDuJourQml() const
{
    const auto chapitre = prochainChapitre(m_bible.livres());
    return chapitre ? QVariant(chapitre->versMap()) : QVariant::fromValue(nullptr);
}
