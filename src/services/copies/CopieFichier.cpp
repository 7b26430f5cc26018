/*
 * Copies one file so that the target appears whole or not at all, and computes the size and
 * SHA-256 that identify its contents. The copy streams the source into a temporary file, hashing
 * as it goes, compares the outcome with what was announced, then renames. The separate fingerprint
 * function gives the same pair for a file already on disk, so both results compare directly. Copy
 * failures leave as StateError, whose kind tells a bad source from a target that cannot be
 * written.
 */
#include "CopieFichier.h"

#include "core/errors/SefaluError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <filesystem>

namespace {
constexpr qint64 tailleBloc = 1024 * 1024;

[[noreturn]] void echecEcriture(const QFile &fichier)
{
    // A failed write or resize is reported as a full disk; any other error, such as a failed open,
    // as a read-only target.
    const GenreErreur genre = fichier.error() == QFileDevice::ResizeError || fichier.error() == QFileDevice::WriteError
        ? GenreErreur::DisquePlein
        : GenreErreur::FichierEnLectureSeule;
    throw StateError(QStringLiteral("Écriture impossible de %1 : %2").arg(fichier.fileName(), fichier.errorString()),
                     genre);
}

std::filesystem::path natif(const QString &chemin)
{
    // Goes through UTF-16 so that accented names do not depend on the system's narrow encoding.
    return std::filesystem::path(QDir::toNativeSeparators(chemin).toStdU16String());
}
} // namespace

bool commenceCommeOpus(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return false;
    // Enough for the longest case: 27 header bytes, a segment table of up to 255, then the 8 bytes
    // of "OpusHead". With one segment the packet starts at offset 28.
    const QByteArray debut = fichier.read(27 + 255 + 8);
    // The page header is 27 bytes and its segment table as long as its last header byte says.
    if (debut.size() < 27 || !debut.startsWith("OggS"))
        return false;
    const int segments = static_cast<unsigned char>(debut.at(26));
    return debut.mid(27 + segments, 8) == QByteArrayLiteral("OpusHead");
}

std::optional<EmpreinteFichier> empreinteDe(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hachage(QCryptographicHash::Sha256);
    if (!hachage.addData(&fichier))
        return std::nullopt;
    return EmpreinteFichier{fichier.size(), hachage.result().toHex()};
}

EmpreinteFichier copierFichier(const QString &source, const QString &cible,
                               const std::optional<EmpreinteFichier> &attendue,
                               const std::function<void(qint64)> &avance, const Annulation &annulation)
{
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Fichier de la copie illisible : %1 (%2)").arg(source, entree.errorString()),
                         GenreErreur::CopieEndommagee);
    const qint64 annoncee = entree.size();
    if (!QDir().mkpath(QFileInfo(cible).absolutePath()))
        throw StateError(QStringLiteral("Dossier impossible à créer pour %1").arg(cible),
                         GenreErreur::FichierEnLectureSeule);
    const QString temporaire = cible + QStringLiteral(".tmp");
    // Whatever the way out, no partial file stays.
    auto effacer = qScopeGuard([&temporaire] { QFile::remove(temporaire); });
    // Declared after the guard, so on a throw this file is closed before the guard removes it.
    QFile sortie(temporaire);
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate))
        echecEcriture(sortie);
    QCryptographicHash hachage(QCryptographicHash::Sha256);
    qint64 copies = 0;
    while (true) {
        if (annulation && annulation->load())
            throw StateError(QStringLiteral("Copie annulée"), GenreErreur::Annulee);
        // An empty block means either the end or a failed read; error() below tells them apart.
        const QByteArray bloc = entree.read(tailleBloc);
        if (bloc.isEmpty()) {
            if (entree.error() != QFileDevice::NoError)
                throw StateError(QStringLiteral("Lecture interrompue de %1 : %2").arg(source, entree.errorString()),
                                 GenreErreur::CopieEndommagee);
            break;
        }
        if (sortie.write(bloc) != bloc.size())
            echecEcriture(sortie);
        hachage.addData(bloc);
        copies += bloc.size();
        if (avance)
            avance(bloc.size());
    }
    // Flushing here brings out a write error still hidden in the buffer, before the file is
    // renamed.
    if (!sortie.flush())
        echecEcriture(sortie);
    sortie.close();
    entree.close();
    // A drive pulled out mid-copy reads short: the size the file had says so.
    const EmpreinteFichier copie{copies, hachage.result().toHex()};
    // For example, a 3,000,000-byte source that stops after two blocks gives 2,097,152 bytes and
    // is refused even without an expected fingerprint.
    if (copies != annoncee || (attendue && !(copie == *attendue)))
        throw StateError(QStringLiteral("Fichier de la copie différent de son catalogue : %1").arg(source),
                         GenreErreur::CopieEndommagee);
    std::error_code erreur;
    // Unlike QFile::rename, this replaces a target that already exists.
    std::filesystem::rename(natif(temporaire), natif(cible), erreur);
    if (erreur)
        throw StateError(
            QStringLiteral("Impossible de renommer %1 : %2").arg(temporaire, QString::fromStdString(erreur.message())),
            erreur == std::errc::no_space_on_device ? GenreErreur::DisquePlein : GenreErreur::FichierEnLectureSeule);
    effacer.dismiss();
    return copie;
}
