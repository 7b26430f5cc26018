/*
 * Sorts system errors into the kinds the reader is told about; the errno overload wraps its number
 * and defers to the other.
 */
#include "ErreurSysteme.h"

#include <cerrno>

GenreErreur genreErreurSysteme(const std::error_code &erreur)
{
    if (erreur == std::errc::no_space_on_device)
        return GenreErreur::DisquePlein;
#ifdef EDQUOT
    // Out of quota is, for the reader, a full disk too.
    if (erreur.category() == std::generic_category() || erreur.category() == std::system_category()) {
        // A bare number is compared only within these two categories: elsewhere the same value may
        // mean something else.
        if (erreur.value() == EDQUOT)
            return GenreErreur::DisquePlein;
    }
#endif
    if (erreur == std::errc::read_only_file_system)
        return GenreErreur::FichierEnLectureSeule;
    return GenreErreur::FichierIllisible;
}

GenreErreur genreErreurSysteme(int numeroErreur)
{
    return genreErreurSysteme(std::error_code(numeroErreur, std::generic_category()));
}
