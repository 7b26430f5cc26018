/*
 * Builds the snapshot of what can be shared: a map from relative path to file on disk, plus the
 * JSON documents that describe those files. Bibles come from the list given, audio from walking
 * language, book and chapter folders, and both get their size and digest from the
 * EmpreintesConnues passed in. A file that cannot be measured is left out of the map and of its
 * catalogue alike, so the two agree. Passing the same EmpreintesConnues to the next build spares
 * hashing unchanged files again.
 */
#include "ContenuPartage.h"

#include "core/utils/CodeSimple.h"
#include "services/audio/IndexAudio.h"
#include "services/copies/CatalogueCopie.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr qsizetype longueurCodeMax = 16;

QList<QFileInfo> entrees(const QDir &dossier, QDir::Filters filtre)
{
    QList<QFileInfo> liste;
    // The name is tested up to its first dot, so the folder "jo" and the file "12.opus" (tested as
    // "12") go through the same check.
    for (const QFileInfo &info : dossier.entryInfoList(filtre | QDir::NoDotAndDotDot, QDir::Name)) {
        // A link could lead anywhere on this machine: never followed.
        if (!info.isSymLink() && estCodeSimple(info.fileName().section(QLatin1Char('.'), 0, 0), longueurCodeMax))
            liste.append(info);
    }
    return liste;
}
} // namespace

std::optional<EmpreinteFichier> EmpreintesConnues::empreinte(const QString &chemin)
{
    const QFileInfo info(chemin);
    {
        const std::lock_guard verrou(m_mutex);
        const auto connue = m_connues.constFind(chemin);
        if (connue != m_connues.cend() && connue->taille == info.size() && connue->modification == info.lastModified())
            return connue->empreinte;
    }
    // Hashing runs outside the lock, so a large file does not hold up other callers. Two threads
    // may then measure the same new file, and the later insert replaces the earlier one.
    const std::optional<EmpreinteFichier> mesuree = empreinteDe(chemin);
    // A failed measure is not remembered, so the next call tries the file again.
    if (mesuree) {
        const std::lock_guard verrou(m_mutex);
        m_connues.insert(chemin, {mesuree->taille, info.lastModified(), *mesuree});
    }
    return mesuree;
}

ContenuPartage ContenuPartage::construire(const QList<BiblePartagee> &bibles, const QString &dossierAudio,
                                          EmpreintesConnues &empreintes)
{
    ContenuPartage contenu;
    QList<BibleCopie> catalogue;
    for (const BiblePartagee &bible : bibles) {
        if (!estCodeSimple(bible.langue.code, longueurCodeMax))
            continue;
        const std::optional<EmpreinteFichier> empreinte = empreintes.empreinte(bible.chemin);
        if (!empreinte)
            continue;
        BibleCopie entree;
        entree.langue = bible.langue;
        entree.fichier = CatalogueCopie::fichierBible(bible.langue.code);
        entree.taille = empreinte->taille;
        entree.sha256 = empreinte->sha256;
        // The size recorded is the one measured with the digest; the server compares it with the
        // file on disk before sending.
        contenu.fichiers[entree.fichier.toStdString()] = {QFileInfo(bible.chemin).absoluteFilePath().toStdString(),
                                                          std::uint64_t(empreinte->taille)};
        catalogue.append(std::move(entree));
    }
    contenu.bibles = int(catalogue.size());
    contenu.documents["bibles.json"] = CatalogueCopie::biblesVersOctets(catalogue).toStdString();

    // Accepts "1.opus" to "9999.opus" but not "0.opus" or "01.opus", so a chapter number has a
    // single spelling and toInt below cannot fail.
    static const QRegularExpression nomChapitre(QStringLiteral("^[1-9][0-9]{0,3}\\.opus$"));
    for (const QFileInfo &langue : entrees(QDir(dossierAudio), QDir::Dirs)) {
        QList<ChapitreAudioIndexe> chapitres;
        for (const QFileInfo &livre : entrees(QDir(langue.filePath()), QDir::Dirs)) {
            for (const QFileInfo &fichier : entrees(QDir(livre.filePath()), QDir::Files)) {
                if (!nomChapitre.match(fichier.fileName()).hasMatch())
                    continue;
                const std::optional<EmpreinteFichier> empreinte = empreintes.empreinte(fichier.filePath());
                if (!empreinte)
                    continue;
                const int numero = fichier.completeBaseName().toInt();
                chapitres.append({livre.fileName(), numero, empreinte->taille, empreinte->sha256});
                const QString relatif =
                    QStringLiteral("audio/%1/%2/%3").arg(langue.fileName(), livre.fileName(), fichier.fileName());
                contenu.fichiers[relatif.toStdString()] = {fichier.absoluteFilePath().toStdString(),
                                                           std::uint64_t(empreinte->taille)};
            }
        }
        // A language folder without a usable chapter gets no index.json, so asking for one finds
        // nothing.
        if (chapitres.isEmpty())
            continue;
        contenu.chapitresAudio += int(chapitres.size());
        contenu.documents[QStringLiteral("audio/%1/index.json").arg(langue.fileName()).toStdString()] =
            IndexAudio(std::move(chapitres)).versOctets().toStdString();
    }
    return contenu;
}
