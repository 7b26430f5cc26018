#pragma once

#include "SefaluError.h"

#include <system_error>

// The kind of a failed file operation, from the system's error: a full disk, a read-only
// file system, or a file that cannot be used.
GenreErreur genreErreurSysteme(const std::error_code &erreur);

// The same for a bare errno value (0 when the system gave none: FichierIllisible).
GenreErreur genreErreurSysteme(int numeroErreur);
