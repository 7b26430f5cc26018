/*
 * Builds, checks, writes and queries the list of audio chapters of one language. An index comes
 * either from JSON or from a scan of the chapter files, and both ways end in the constructor,
 * which sorts the chapters and records their positions for lookup. The JSON reader is strict, one
 * bad entry refusing the whole document, while the scan passes over what does not fit and goes on.
 * Since the order is settled on construction, two indexes of the same chapters compare equal and
 * are written alike.
 */
#include "IndexAudio.h"

#include "core/constants/AppConstants.h"
#include "core/utils/CodeSimple.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// Uppercase digits are refused because toHex gives lowercase and digests are compared byte by
// byte: "AB…" would never equal "ab…".
bool estEmpreinte(const QByteArray &texte)
{
    if (texte.size() != 64)
        return false;
    return std::all_of(texte.begin(), texte.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The hash reads from the open file itself, so a long recording is not loaded whole. A file that
// cannot be opened or read to its end gives nothing rather than the digest of a part.
std::optional<QByteArray> empreinteFichier(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hachage(QCryptographicHash::Sha256);
    if (!hachage.addData(&fichier))
        return std::nullopt;
    return hachage.result().toHex();
}

} // namespace

IndexAudio::IndexAudio(QList<ChapitreAudioIndexe> chapitres)
    : m_chapitres(std::move(chapitres))
{
    // Chapters sort as numbers, so 2 comes before 10. The positions below must be taken after this
    // sort, and m_chapitres must not be reordered afterwards.
    std::sort(m_chapitres.begin(), m_chapitres.end(), [](const auto &a, const auto &b) {
        return a.livre != b.livre ? a.livre < b.livre : a.chapitre < b.chapitre;
    });
    for (qsizetype i = 0; i < m_chapitres.size(); ++i)
        m_positions.insert(cle(m_chapitres.at(i).livre, m_chapitres.at(i).chapitre), i);
}

// The number follows the last colon, so two different chapters cannot share a key: "jo" and 3 give
// "jo:3".
QString IndexAudio::cle(const QString &livre, int chapitre)
{
    return livre + QLatin1Char(':') + QString::number(chapitre);
}

std::optional<IndexAudio> IndexAudio::depuisJson(const nlohmann::json &document)
{
    if (!document.is_object())
        return std::nullopt;
    const auto liste = document.find("chapitres");
    if (liste == document.end() || !liste->is_array())
        return std::nullopt;
    QList<ChapitreAudioIndexe> chapitres;
    QSet<QString> vus;
    for (const nlohmann::json &element : *liste) {
        if (!element.is_object())
            return std::nullopt;
        const auto livre = element.find("livre");
        const auto numero = element.find("chapitre");
        const auto taille = element.find("taille");
        const auto sha = element.find("sha256");
        // A number written 1.0 is a float for the JSON library and is refused here, as is "1" in
        // quotes.
        if (livre == element.end() || !livre->is_string() || numero == element.end() || !numero->is_number_integer() ||
            taille == element.end() || !taille->is_number_integer() || sha == element.end() || !sha->is_string())
            return std::nullopt;
        ChapitreAudioIndexe chapitre;
        chapitre.livre = QString::fromStdString(livre->get<std::string>());
        // Both are read wide and checked before narrowing. An unsigned value too large for long
        // long turns negative and falls to the checks below.
        const auto n = numero->get<long long>();
        const auto octets = taille->get<long long>();
        chapitre.sha256 = QByteArray::fromStdString(sha->get<std::string>());
        if (!estCodeSimple(chapitre.livre, longueurMaximaleCode) || n < 1 || n > 10000 || octets < 0 ||
            !estEmpreinte(chapitre.sha256))
            return std::nullopt;
        chapitre.chapitre = int(n);
        chapitre.taille = qint64(octets);
        // A repeated chapter would leave two entries under one key, with only one of them
        // reachable by chapitre().
        if (vus.contains(cle(chapitre.livre, chapitre.chapitre)))
            return std::nullopt;
        vus.insert(cle(chapitre.livre, chapitre.chapitre));
        chapitres.append(std::move(chapitre));
    }
    return IndexAudio(std::move(chapitres));
}

std::optional<IndexAudio> IndexAudio::depuisOctets(const QByteArray &octets)
{
    // With exceptions turned off by the last argument, a syntax error gives a discarded value
    // instead of a throw.
    const nlohmann::json document = nlohmann::json::parse(octets.begin(), octets.end(), nullptr, false);
    if (document.is_discarded())
        return std::nullopt;
    return depuisJson(document);
}

nlohmann::json IndexAudio::versJson() const
{
    nlohmann::json liste = nlohmann::json::array();
    for (const ChapitreAudioIndexe &chapitre : m_chapitres) {
        liste.push_back({{"livre", chapitre.livre.toStdString()},
                         {"chapitre", chapitre.chapitre},
                         {"taille", chapitre.taille},
                         {"sha256", chapitre.sha256.toStdString()}});
    }
    return {{"chapitres", std::move(liste)}};
}

QByteArray IndexAudio::versOctets() const
{
    return QByteArray::fromStdString(versJson().dump(1)) + '\n';
}

IndexAudio IndexAudio::construire(const QString &dossierLangue)
{
    // No leading zero is allowed, so "1.opus" and "01.opus" cannot both claim chapter 1. The range
    // is 1 to 9999, within what depuisJson accepts.
    static const QRegularExpression nomChapitre(QStringLiteral("^([1-9][0-9]{0,3})\\.opus$"));
    QList<ChapitreAudioIndexe> chapitres;
    const QDir racine(dossierLangue);
    const QStringList livres = racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &livre : livres) {
        if (!estCodeSimple(livre, longueurMaximaleCode))
            continue;
        const QDir dossier(racine.filePath(livre));
        for (const QFileInfo &fichier : dossier.entryInfoList(QDir::Files, QDir::Name)) {
            const QRegularExpressionMatch nom = nomChapitre.match(fichier.fileName());
            if (!nom.hasMatch())
                continue;
            // A file that cannot be read is left out, since an entry without its digest would make
            // the written index unreadable as a whole.
            const std::optional<QByteArray> empreinte = empreinteFichier(fichier.filePath());
            if (!empreinte)
                continue;
            chapitres.append({livre, nom.captured(1).toInt(), fichier.size(), *empreinte});
        }
    }
    return IndexAudio(std::move(chapitres));
}

std::optional<QString> IndexAudio::ecrireDans(const QString &dossierLangue) const
{
    const QByteArray octets = versOctets();
    // QSaveFile writes beside the target and replaces it only on commit, so a failed or short
    // write leaves the earlier index in place. The folder must already exist.
    QSaveFile fichier(QDir(dossierLangue).filePath(QLatin1String(nomFichier)));
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() || !fichier.commit())
        return fichier.errorString();
    return std::nullopt;
}

// The pointer leads into m_chapitres: it is valid only while this index lives and is not assigned
// to.
const ChapitreAudioIndexe *IndexAudio::chapitre(const QString &livre, int chapitre) const
{
    const auto position = m_positions.constFind(cle(livre, chapitre));
    return position == m_positions.cend() ? nullptr : &m_chapitres.at(*position);
}

// Goes through the whole list. A book without audio gives zeros; two chapters of 1000 and 2500
// bytes give 2 and 3500.
ResumeAudioLivre IndexAudio::resume(const QString &livre) const
{
    ResumeAudioLivre resume;
    for (const ChapitreAudioIndexe &chapitre : m_chapitres) {
        if (chapitre.livre == livre) {
            ++resume.chapitres;
            resume.taille += chapitre.taille;
        }
    }
    return resume;
}
