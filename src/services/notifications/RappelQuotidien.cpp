/*
 * Keeps the reminder's state in a small JSON file, its time of day and the last day reminded, and
 * posts the reminder at most once for a given day. Each read or change of the file holds a lock
 * file, so that separate processes can share it; changes read the whole object, alter their own
 * keys and write it back. Posting reserves the day first, then shows the notification, and gives
 * the day back when nothing was shown.
 */
#include "RappelQuotidien.h"

#include "NotificationService.h"
#include "ServeurNotifications.h"
#include "core/config/AppPaths.h"
#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "platform/StockagePrive.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent>

#include <exception>

#include <nlohmann/json.hpp>

namespace RappelQuotidien {
namespace {
using Json = nlohmann::json;

constexpr int attenteVerrouMs = 5000;
const char *const cleHeure = "heure";
const char *const cleMinute = "minute";
const char *const cleDernier = "dernier_rappel";

// Both the app and the command line read and write the file: one at a time.
class Verrou
{
public:
    explicit Verrou(const QString &journal)
        : m_verrou(journal + QStringLiteral(".lock"))
    {
        // The data directory, when the reminder is the first to need it.
        StockagePrive::preparerDossier(QFileInfo(journal).absolutePath());
        // The directory has to exist by now, since the lock file is created in it. Waits up to 5 s
        // for another holder, then throws.
        if (!m_verrou.tryLock(attenteVerrouMs))
            throw StateError(QStringLiteral("Cannot lock the reminder file %1").arg(journal),
                             GenreErreur::FichierIllisible);
    }

private:
    // Releases the lock when destroyed, so a Verrou kept in a local covers the rest of its
    // function.
    QLockFile m_verrou;
};

// Returns a JSON object in all cases, empty when the file cannot be opened or parsed, so callers
// can use find() and erase() directly. The caller holds the lock.
Json lire(const QString &journal)
{
    QFile fichier(journal);
    if (!fichier.open(QIODevice::ReadOnly))
        return Json::object();
    Json contenu = Json::parse(fichier.readAll().toStdString(), nullptr, false);
    if (!contenu.is_object()) {
        qCWarning(lcNotifications) << "Unreadable reminder file, started afresh:" << journal;
        return Json::object();
    }
    return contenu;
}

void ecrire(const QString &journal, const Json &contenu)
{
    // QSaveFile writes to a temporary file and replaces the real one at commit(), so a failed or
    // short write leaves the earlier content intact.
    QSaveFile fichier(journal);
    const std::string texte = contenu.dump(2) + '\n';
    if (!fichier.open(QIODevice::WriteOnly) ||
        fichier.write(texte.data(), static_cast<qint64>(texte.size())) != static_cast<qint64>(texte.size()) ||
        !fichier.commit())
        throw StateError(QStringLiteral("Cannot write the reminder file %1: %2").arg(journal, fichier.errorString()),
                         GenreErreur::FichierIllisible);
}
} // namespace

QString corpsRetard(const QString &nomPlan)
{
    return QStringLiteral("Tu as pris du retard sur \"%1\" \u2014 reprends d\u00e8s que tu peux \U0001F4AA")
        .arg(nomPlan);
}

QTimeZone fuseau()
{
    const QTimeZone lagos(QByteArrayLiteral("Africa/Lagos"));
    return lagos.isValid() ? lagos : QTimeZone::utc();
}

QString cheminJournal(const AppPaths &paths)
{
    return paths.dataFile(QStringLiteral("rappel_quotidien.json"));
}

std::optional<QTime> lireHoraire(const QString &journal)
{
    const Verrou verrou(journal);
    const Json contenu = lire(journal);
    const auto heure = contenu.find(cleHeure);
    const auto minute = contenu.find(cleMinute);
    if (heure == contenu.end() || minute == contenu.end() || !heure->is_number_integer() ||
        !minute->is_number_integer())
        return std::nullopt;
    // Integers outside a day, such as hour 25, make an invalid QTime and count as no time planned.
    const QTime horaire(heure->get<int>(), minute->get<int>());
    return horaire.isValid() ? std::optional(horaire) : std::nullopt;
}

void enregistrerHoraire(const QString &journal, std::optional<QTime> horaire)
{
    const Verrou verrou(journal);
    Json contenu = lire(journal);
    // The last reminded day is left alone in both branches: cancelling and planning again on the
    // same day does not bring a second reminder.
    if (horaire) {
        contenu[cleHeure] = horaire->hour();
        contenu[cleMinute] = horaire->minute();
    } else {
        contenu.erase(cleHeure);
        contenu.erase(cleMinute);
    }
    ecrire(journal, contenu);
}

// Check and mark happen under one lock, so of two processes arriving together one gets the
// reservation and the other nullopt. If the file holds Monday and `jour` is Tuesday, it now holds
// Tuesday and `precedent` keeps Monday for rendreJour.
std::optional<Reservation> reserverJour(const QString &journal, QDate jour)
{
    const Verrou verrou(journal);
    Json contenu = lire(journal);
    const std::string texteJour = jour.toString(Qt::ISODate).toStdString();
    Reservation reservation{jour, {}};
    if (const auto dernier = contenu.find(cleDernier); dernier != contenu.end() && dernier->is_string()) {
        if (dernier->get<std::string>() == texteJour)
            return std::nullopt;
        reservation.precedent = QString::fromStdString(dernier->get<std::string>());
    }
    contenu[cleDernier] = texteJour;
    ecrire(journal, contenu);
    return reservation;
}

void rendreJour(const QString &journal, const Reservation &reservation)
{
    const Verrou verrou(journal);
    Json contenu = lire(journal);
    const auto dernier = contenu.find(cleDernier);
    // Undoes the mark only while the file still names the reserved day; a different day written
    // since then stays.
    if (dernier == contenu.end() || !dernier->is_string() ||
        dernier->get<std::string>() != reservation.jour.toString(Qt::ISODate).toStdString())
        return;
    if (reservation.precedent.isEmpty())
        contenu.erase(cleDernier);
    else
        contenu[cleDernier] = reservation.precedent.toStdString();
    ecrire(journal, contenu);
}

QCoro::Task<Issue> posterSiPasEncore(ServeurNotifications &serveur, QString journal, QDate jour)
{
    // The server object can be destroyed while the pool thread reserves the day; the reminder then
    // counts as not shown and the day is given back.
    QPointer<ServeurNotifications> vivant(&serveur);
    auto reservation = QtConcurrent::run([journal, jour] { return reserverJour(journal, jour); });
    const std::optional<Reservation> reserve = co_await reservation;
    if (!reserve) {
        qCInfo(lcNotifications) << "Daily reminder already posted on" << jour;
        co_return Issue::DejaPosteAujourdhui;
    }
    bool poste = false;
    std::exception_ptr echec;
    if (vivant) {
        try {
            poste = co_await serveur.afficher(NotificationService::idRappelQuotidien, titre, corpsRappel);
        } catch (...) {
            // A handler cannot contain co_await, so the exception is kept here and rethrown once
            // the day has been given back.
            echec = std::current_exception();
        }
    }
    if (poste)
        co_return Issue::Poste;
    // Nobody saw it: the day is not reminded yet.
    auto rendu = QtConcurrent::run([journal, reservation = *reserve] { rendreJour(journal, reservation); });
    co_await rendu;
    if (echec)
        std::rethrow_exception(echec);
    co_return Issue::SansServeur;
}

} // namespace RappelQuotidien
