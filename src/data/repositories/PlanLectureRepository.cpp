/*
 * Stores reading plans in plans_lecture and the chapters read in progression_lecture, and derives
 * counts and the reading streak from them. The methods that use the database await it, hand
 * db->run a lambda holding the SQL and await its result; the lambdas capture arguments by value
 * because they run apart from the caller. Where the clock is needed, it is read before the first
 * await, so waiting for the database does not shift the moment recorded. Operations that must
 * change several rows together do so inside one transaction. PlanLecture's toMap and fromMap
 * translate between a plan and its row.
 */
#include "PlanLectureRepository.h"

#include "core/errors/SefaluError.h"
#include "data/database/DatabaseHelper.h"

namespace {
// 24 × 60 × 60 × 1000. Spans built from it are elapsed time, not calendar days.
constexpr qint64 msParJour = 86'400'000;

// IGNORE skips a row that breaks a uniqueness rule, which keeps the first reading date. It does
// not cover foreign keys, so marking a chapter of a plan that does not exist still fails.
const QString kInsertionProgression =
    QStringLiteral("INSERT OR IGNORE INTO progression_lecture (plan_id, livre_abreviation, chapitre, date_lecture) "
                   "VALUES (?, ?, ?, ?)");

PlanLecture planDepuisLigne(SqliteStatement &statement)
{
    return PlanLecture::fromMap(statement.row());
}
} // namespace

PlanLectureRepository::PlanLectureRepository(DatabaseHelper &databases, const Horloge &horloge)
    : m_databases(databases),
      m_horloge(horloge)
{}

QCoro::Task<int> PlanLectureRepository::creerPlan(QString nom, int dureeJours, int totalChapitres,
                                                  std::optional<QStringList> livreAbreviations)
{
    // The duration divides the chapter total below, so it is checked before anything is computed
    // or written.
    if (dureeJours < 1)
        throw StateError(QStringLiteral("Durée invalide"), GenreErreur::Inconnue);
    PlanLecture plan;
    plan.nom = nom;
    plan.dureeJours = dureeJours;
    plan.totalChapitres = totalChapitres;
    // The cast keeps the fraction: 100 chapters in 30 days give about 3.33 a day, where integer
    // division would give 3.
    plan.chapitresParJour = double(totalChapitres) / dureeJours;
    plan.livreAbreviations = livreAbreviations;
    plan.dateDebut = m_horloge.maintenant();
    // The multiplication is done in 64 bits, since 25 days of milliseconds already overflow a
    // 32-bit int. A 30-day plan started on 1 January at 08:00 ends on 31 January at 08:00.
    plan.dateFinPrevue = plan.dateDebut.addMSecs(qint64(dureeJours) * msParJour);
    plan.actif = true;
    auto db = co_await m_databases.appDb();
    auto requete = db->run([plan](SqliteConnection &connection) {
        const SqlRow row = plan.toMap();
        int id = 0;
        // One transaction: a failed insertion leaves the plan that was active as it was.
        connection.transaction([&] {
            // Must come before the insertion: run afterwards, it would switch off the new plan as
            // well.
            connection.execute(QStringLiteral("UPDATE plans_lecture SET actif = 0 WHERE actif = 1"));
            connection.execute(QStringLiteral("INSERT INTO plans_lecture (nom, duree_jours, chapitres_par_jour, "
                                              "total_chapitres, livre_abreviations, date_debut, date_fin_prevue, "
                                              "actif) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               {row[QStringLiteral("nom")], row[QStringLiteral("duree_jours")],
                                row[QStringLiteral("chapitres_par_jour")], row[QStringLiteral("total_chapitres")],
                                row[QStringLiteral("livre_abreviations")], row[QStringLiteral("date_debut")],
                                row[QStringLiteral("date_fin_prevue")], row[QStringLiteral("actif")]});
            // Read straight after the insertion, because another insertion on this connection
            // would change the value.
            id = int(connection.lastInsertRowId());
        });
        return id;
    });
    co_return co_await requete;
}

// Reads the stored plan, changes a copy and writes the whole row back, so a field left alone is
// rewritten with the value just read. With neither argument given, the plan keeps its values.
QCoro::Task<> PlanLectureRepository::modifierPlan(int id, std::optional<int> dureeJours, std::optional<QString> nom)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([id, dureeJours, nom](SqliteConnection &connection) {
        auto lecture = connection.prepare(QStringLiteral("SELECT * FROM plans_lecture WHERE id = ?"));
        lecture.bind(1, id);
        if (!lecture.step())
            throw StateError(QStringLiteral("Plan introuvable (id %1)").arg(id), GenreErreur::PlanIntrouvable);
        PlanLecture plan = planDepuisLigne(lecture);
        // Ends the read before the same table is updated; the row is already copied into plan.
        lecture.reset();
        // A duration below 1 is ignored here, whereas creerPlan throws. The end is counted from
        // the original start, not from today: 300 chapters moved from 30 to 60 days drop from 10
        // to 5 a day, and the end falls 60 days after the start.
        if (dureeJours && *dureeJours >= 1 && *dureeJours != plan.dureeJours)
            plan = plan.copyWith(std::nullopt, *dureeJours, double(plan.totalChapitres) / *dureeJours,
                                 plan.dateDebut.addMSecs(qint64(*dureeJours) * msParJour));
        if (nom)
            plan = plan.copyWith(*nom, std::nullopt, std::nullopt, std::nullopt);
        const SqlRow row = plan.toMap();
        connection.execute(QStringLiteral("UPDATE plans_lecture SET id = ?, nom = ?, duree_jours = ?, "
                                          "chapitres_par_jour = ?, total_chapitres = ?, livre_abreviations = ?, "
                                          "date_debut = ?, date_fin_prevue = ?, actif = ? WHERE id = ?"),
                           {row[QStringLiteral("id")], row[QStringLiteral("nom")], row[QStringLiteral("duree_jours")],
                            row[QStringLiteral("chapitres_par_jour")], row[QStringLiteral("total_chapitres")],
                            row[QStringLiteral("livre_abreviations")], row[QStringLiteral("date_debut")],
                            row[QStringLiteral("date_fin_prevue")], row[QStringLiteral("actif")], id});
    });
    co_await requete;
}

QCoro::Task<> PlanLectureRepository::supprimerPlan(int id)
{
    auto db = co_await m_databases.appDb();
    // Its progress goes with it (ON DELETE CASCADE, foreign keys are enforced). When it was
    // the active plan, the newest remaining one takes its place in the same transaction: the
    // other plans are never left without an active one, and a failure changes nothing.
    auto requete = db->run([id](SqliteConnection &connection) {
        connection.transaction([&] {
            // Read before the deletion, which removes the only row that can tell.
            const QVariant actif =
                connection.queryValue(QStringLiteral("SELECT actif FROM plans_lecture WHERE id = ?"), {id});
            const bool etaitActif = actif.toInt() == 1;
            connection.execute(QStringLiteral("DELETE FROM plans_lecture WHERE id = ?"), {id});
            // Plans with the same start are separated by the higher id. When no plan remains, the
            // subquery is NULL, id = NULL matches nothing and the update changes no row.
            if (etaitActif)
                connection.execute(QStringLiteral("UPDATE plans_lecture SET actif = 1 WHERE id = (SELECT id FROM "
                                                  "plans_lecture ORDER BY date_debut DESC, id DESC LIMIT 1)"));
        });
    });
    co_await requete;
}

// Passes a list of one to marquerChapitresLus, so single and batch marking share the same
// insertion and date format.
QCoro::Task<> PlanLectureRepository::marquerChapitreLu(int planId, QString livreAbreviation, int chapitre)
{
    QList<ChapitrePlan> chapitres;
    chapitres.append(ChapitrePlan{livreAbreviation, chapitre});
    co_await marquerChapitresLus(planId, chapitres);
}

QCoro::Task<> PlanLectureRepository::marquerChapitresLus(int planId, QList<ChapitrePlan> chapitres)
{
    // One timestamp serves the whole batch, so its chapters cannot end up on two different days
    // when marking runs past midnight.
    const QString maintenant = PlanLecture::horodatage(m_horloge.maintenant());
    auto db = co_await m_databases.appDb();
    auto requete = db->run([planId, chapitres, maintenant](SqliteConnection &connection) {
        connection.transaction([&] {
            // Prepared once and reused for each chapter. The reset in the loop is required, as
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            auto insertion = connection.prepare(kInsertionProgression);
            for (const ChapitrePlan &chapitre : chapitres) {
                insertion.bindAll({planId, chapitre.livreAbreviation, chapitre.chapitre, maintenant});
                insertion.step();
                insertion.reset();
            }
        });
    });
    co_await requete;
}

QCoro::Task<> PlanLectureRepository::demarquerChapitresLus(int planId, QList<ChapitrePlan> chapitres)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([planId, chapitres](SqliteConnection &connection) {
        connection.transaction([&] {
            auto suppression = connection.prepare(QStringLiteral(
                "DELETE FROM progression_lecture WHERE plan_id = ? AND livre_abreviation = ? AND chapitre = ?"));
            // A chapter that was not marked matches no row, and the loop simply goes on to the
            // next.
            for (const ChapitrePlan &chapitre : chapitres) {
                suppression.bindAll({planId, chapitre.livreAbreviation, chapitre.chapitre});
                suppression.step();
                suppression.reset();
            }
        });
    });
    co_await requete;
}

QCoro::Task<QSet<QString>> PlanLectureRepository::getClesChapitresLus(int planId)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([planId](SqliteConnection &connection) {
        auto statement = connection.prepare(
            QStringLiteral("SELECT livre_abreviation, chapitre FROM progression_lecture WHERE plan_id = ?"));
        statement.bind(1, planId);
        // Stays empty for a plan without progress and for an unknown id; neither is an error.
        QSet<QString> cles;
        while (statement.step())
            cles.insert(cleChapitre(statement.text(0), int(statement.int64(1))));
        return cles;
    });
    co_return co_await requete;
}

QCoro::Task<int> PlanLectureRepository::compterChapitresLus(int planId)
{
    auto db = co_await m_databases.appDb();
    // COUNT yields a row even when nothing matches, so an unknown plan gives 0.
    auto requete = db->run([planId](SqliteConnection &connection) {
        return connection
            .queryValue(QStringLiteral("SELECT COUNT(*) as total FROM progression_lecture WHERE plan_id = ?"), {planId})
            .toInt();
    });
    co_return co_await requete;
}

QCoro::Task<QHash<int, int>> PlanLectureRepository::compterChapitresLusParPlan()
{
    auto db = co_await m_databases.appDb();
    // One grouped query does the work of a compterChapitresLus call per plan. Read the result with
    // QHash::value, which gives 0 for an absent plan.
    auto requete = db->run([](SqliteConnection &connection) {
        auto statement = connection.prepare(
            QStringLiteral("SELECT plan_id, COUNT(*) as total FROM progression_lecture GROUP BY plan_id"));
        QHash<int, int> comptes;
        while (statement.step())
            comptes.insert(int(statement.int64(0)), int(statement.int64(1)));
        return comptes;
    });
    co_return co_await requete;
}

QCoro::Task<std::optional<PlanLecture>> PlanLectureRepository::getPlanActif()
{
    auto db = co_await m_databases.appDb();
    // The return type is spelled out because the two returns have different types, which a lambda
    // cannot deduce.
    auto requete = db->run([](SqliteConnection &connection) -> std::optional<PlanLecture> {
        auto statement = connection.prepare(QStringLiteral("SELECT * FROM plans_lecture WHERE actif = 1 LIMIT 1"));
        if (!statement.step())
            return std::nullopt;
        return planDepuisLigne(statement);
    });
    co_return co_await requete;
}

QCoro::Task<QList<PlanLecture>> PlanLectureRepository::getTousLesPlans()
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([](SqliteConnection &connection) {
        auto statement = connection.prepare(QStringLiteral("SELECT * FROM plans_lecture ORDER BY date_debut DESC"));
        QList<PlanLecture> plans;
        while (statement.step())
            plans.append(planDepuisLigne(statement));
        return plans;
    });
    co_return co_await requete;
}

QCoro::Task<StatistiquesLecture> PlanLectureRepository::getStatistiquesGlobales()
{
    const QDate aujourdhui = m_horloge.aujourdhui();
    auto db = co_await m_databases.appDb();
    auto requete = db->run([aujourdhui](SqliteConnection &connection) {
        StatistiquesLecture statistiques;
        statistiques.totalChapitresLus =
            connection.queryValue(QStringLiteral("SELECT COUNT(*) as total FROM progression_lecture")).toInt();
        // DISTINCT matters to streak as well as to the list: a day given twice would differ from
        // the expected previous day and cut the run short.
        auto statement = connection.prepare(
            QStringLiteral("SELECT DISTINCT DATE(date_lecture) as jour FROM progression_lecture ORDER BY jour DESC"));
        QList<QDate> jours;
        while (statement.step())
            jours.append(QDate::fromString(statement.text(0), Qt::ISODate));
        statistiques.streakJours = streak(jours, aujourdhui);
        statistiques.joursDeLecture = jours;
        return statistiques;
    });
    co_return co_await requete;
}

// Expects distinct days in descending order and compares each with the one expected. For 10, 9 and
// 7 May read on 10 May, the first two match, 7 differs from the expected 8, and the result is 2.
int PlanLectureRepository::streak(const QList<QDate> &joursDeLecture, const QDate &aujourdhui)
{
    if (joursDeLecture.isEmpty())
        return 0;
    const QDate dernier = joursDeLecture.constFirst();
    // Yesterday still counts, so the streak survives until today's reading is done. With today 10
    // May, a latest day of 9 May gives 1 and goes on, while 8 May gives 2 and ends at 0. A latest
    // day after today gives a negative number and is counted too.
    if (dernier.daysTo(aujourdhui) >= 2)
        return 0;
    int serie = 0;
    QDate attendu = dernier;
    for (const QDate &jour : joursDeLecture) {
        if (jour != attendu)
            break;
        ++serie;
        attendu = attendu.addDays(-1);
    }
    return serie;
}
