/*
 * Creates a directory chain with the error-code calls of std::filesystem, then turns a failure
 * into one StateError.
 */
#include "CreationDossier.h"

#include "core/errors/ErreurSysteme.h"

#include <filesystem>

void creerDossier(const QString &chemin)
{
    std::error_code erreur;
    const std::filesystem::path natif(chemin.toStdU16String());
    std::filesystem::create_directories(natif, erreur);
    // create_directories answers no error when the path already is a directory.
    if (!erreur && std::filesystem::is_directory(natif, erreur))
        return;
    // Neither call reported an error, yet the path is no directory: the exception still needs a
    // code for its message and kind.
    if (!erreur)
        erreur = std::make_error_code(std::errc::not_a_directory);
    throw StateError(
        QStringLiteral("Impossible de créer le dossier %1 : %2").arg(chemin, QString::fromStdString(erreur.message())),
        genreErreurSysteme(erreur));
}
