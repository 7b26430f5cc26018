#pragma once

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

class AppPaths;
class ServeurNotifications;

// What the app and `sefalu-cli remind` share about the daily reading reminder: its texts, its
// time zone, and the small file in the data directory that keeps its time of day and the
// day it was last posted, so that the two never post it twice the same day.
namespace RappelQuotidien {

inline const QString titre = QStringLiteral("Sefalu");
// Fixed French texts, whatever the interface language.
inline const QString corpsRappel = QStringLiteral("C'est l'heure de ta lecture du jour \U0001F4D6");
QString corpsRetard(const QString &nomPlan);

// The desktop entry of the program, named in every notification.
inline const QString idApplicationParDefaut = QStringLiteral("org.sefalu.Sefalu");

// Reminder times are times of day in West Africa Time ("Africa/Lagos"), whatever the
// machine's own zone; UTC when the zone database lacks it.
QTimeZone fuseau();

// The reminder's file in the data directory.
QString cheminJournal(const AppPaths &paths);

// The time of day of the reminder, or nothing when none is planned. Blocking file work.
std::optional<QTime> lireHoraire(const QString &journal);
// Keeps the time of day (nothing: the reminder is cancelled). Throws StateError when the file
// cannot be written. Blocking file work.
void enregistrerHoraire(const QString &journal, std::optional<QTime> horaire);
// The day taken for the reminder, and the day the file named before, to give it back.
struct Reservation
{
    QDate jour;
    QString precedent;
};
// Takes `jour` for the reminder: nothing when it was already posted that day, otherwise the
// reservation (`jour` recorded). Safe between processes. Throws StateError when the file
// cannot be written. Blocking file work.
std::optional<Reservation> reserverJour(const QString &journal, QDate jour);
// Gives a day back when its reminder could not be shown, so that a later run that finds a
// notification service still posts it; a file that has changed since is left alone. Throws
// StateError when the file cannot be written. Blocking file work.
void rendreJour(const QString &journal, const Reservation &reservation);

enum class Issue { Poste, DejaPosteAujourdhui, SansServeur };

// Posts notification 1 unless it was already posted on `jour` (a date in the reminder's zone).
// The day counts as reminded only once the notification is shown.
QCoro::Task<Issue> posterSiPasEncore(ServeurNotifications &serveur, QString journal, QDate jour);

} // namespace RappelQuotidien
