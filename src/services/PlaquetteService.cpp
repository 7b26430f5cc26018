/*
 * Keeps one picture file for the current day and gives its path to the screens. obtenir() compares
 * the date and path in the preferences with today and the disk, and returns at once when they
 * match. Otherwise telechargerEtRemplacer() fetches the picture, checks it and replaces the file,
 * and only then are the preferences updated. Failures come back as an empty optional, turned into
 * the previous path by obtenir() and into an empty string for QML.
 */
#include "PlaquetteService.h"

#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"

#include "data/preferences/PreferencesService.h"
#include "services/http/HttpClient.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace {
// The form stored in the preferences and compared as text, such as "2023-03-07". With another
// format the stored date would no longer match, and the picture would be downloaded again.
QString dateTexte(QDate jour)
{
    return jour.toString(QStringLiteral("yyyy-MM-dd"));
}

// The bytes are a picture that the home screen can draw: a known format and a size.
bool estUneImage(const QByteArray &octets)
{
    QBuffer tampon;
    tampon.setData(octets);
    if (!tampon.open(QIODevice::ReadOnly))
        return false;
    // The format is found from the bytes, since a buffer has no file name to go by. Only the
    // format and the size are asked for; the pixels are not decoded.
    QImageReader lecteur(&tampon);
    lecteur.setDecideFormatFromContent(true);
    return lecteur.canRead() && !lecteur.format().isEmpty() && lecteur.size().isValid() && !lecteur.size().isEmpty();
}
} // namespace

PlaquetteService::PlaquetteService(HttpClient &http, PreferencesService &preferences, QString dossier,
                                   const Horloge &horloge, std::chrono::milliseconds limite, QObject *parent)
    : QObject(parent),
      m_http(http),
      m_preferences(preferences),
      m_dossier(std::move(dossier)),
      m_horloge(horloge),
      m_limite(limite)
{}

// dayOfYear() starts at 1, so it is lowered before the modulo and raised after it: day 121 gives
// 120 % 121 + 1 = 121. The cycle restarts each year: day 365 gives 364 % 121 + 1 = 2, and the next
// day gives 1.
int PlaquetteService::numeroDuJour(QDate jour)
{
    // Calendar days since 1 January, like the verse of the day: the picture changes at
    // local midnight, also on the days when the clocks change.
    return (jour.dayOfYear() - 1) % joursDuCycle + 1;
}

QUrl PlaquetteService::urlPlaquette(QDate jour) const
{
    // Padded to three digits: number 7 asks for plaquette_007.jpg.
    return m_http.url(QStringLiteral("/plaquettes/plaquette_%1.jpg").arg(numeroDuJour(jour), 3, 10, QLatin1Char('0')));
}

QString PlaquetteService::cheminImage() const
{
    return QDir(m_dossier).filePath(nomFichier);
}

QCoro::Task<std::optional<QString>> PlaquetteService::obtenirImageDuJourAsync()
{
    try {
        auto obtention = obtenir();
        co_return co_await obtention;
    } catch (const std::exception &erreur) {
        qCDebug(lcPlaquette) << "No picture of the day:" << erreur.what();
    } catch (...) {
        qCDebug(lcPlaquette) << "No picture of the day";
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> PlaquetteService::obtenir()
{
    // Read once, before the download: if midnight passes meanwhile, the picture is recorded under
    // the day it was asked for, and the next call fetches the new one.
    const QDate jour = m_horloge.aujourdhui();
    const QString aujourdhui = dateTexte(jour);
    const std::optional<QString> cheminPrecedent = m_preferences.getCheminImagePlaquette();
    if (m_preferences.getDateDernierePlaquette() == aujourdhui && cheminPrecedent && !cheminPrecedent->isEmpty() &&
        QFileInfo::exists(*cheminPrecedent)) {
        co_return cheminPrecedent;
    }

    auto telechargement = telechargerEtRemplacer(urlPlaquette(jour));
    const std::optional<QString> chemin = co_await telechargement;
    if (!chemin)
        co_return cheminPrecedent; // tried again at the next call
    // Written only after the file is in place. Recording the day earlier would make a failed
    // download look done until tomorrow.
    m_preferences.setDateDernierePlaquette(aujourdhui);
    m_preferences.setCheminImagePlaquette(*chemin);
    co_return chemin;
}

QCoro::Task<std::optional<QString>> PlaquetteService::telechargerEtRemplacer(QUrl url)
{
    try {
        auto lecture = m_http.get(url, m_limite, LimitesCorps::image);
        const ReponseHttp reponse = co_await lecture;
        if (!reponse.reussie()) {
            qCDebug(lcPlaquette) << "Picture of the day: status" << reponse.statut;
            co_return std::nullopt;
        }
        // A server can answer 200 with an error page: only a picture replaces yesterday's.
        if (!estUneImage(reponse.corps)) {
            qCDebug(lcPlaquette) << "Picture of the day: the body is no picture";
            co_return std::nullopt;
        }
        const QString chemin = cheminImage();
        if (!QDir().mkpath(m_dossier)) {
            qCDebug(lcPlaquette) << "Picture of the day: no directory" << m_dossier;
            co_return std::nullopt;
        }
        // Written beside, then renamed over the old picture: never a half-written file.
        QSaveFile fichier(chemin);
        // The tests run in order and stop at the first failure. Without a successful commit(),
        // QSaveFile drops its temporary file and the old picture stays.
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(reponse.corps) != reponse.corps.size() ||
            !fichier.commit()) {
            qCDebug(lcPlaquette) << "Picture of the day not written:" << fichier.errorString();
            co_return std::nullopt;
        }
        co_return chemin;
    } catch (const std::exception &erreur) {
        qCDebug(lcPlaquette) << "Picture of the day not downloaded:" << erreur.what();
    }
    co_return std::nullopt;
}

QCoro::Task<QString> PlaquetteService::cheminPourQml()
{
    auto obtention = obtenirImageDuJourAsync();
    const std::optional<QString> chemin = co_await obtention;
    // QML gets a plain string, so the absent path becomes an empty one.
    co_return chemin.value_or(QString());
}

QCoro::QmlTask PlaquetteService::obtenirImageDuJour()
{
    return operationQml(this, cheminPourQml(), QString(), lcPlaquette);
}
