#pragma once

#include <QString>

#include <exception>

// The message of a caught failure, for a log line or a brief message to the reader.
QString descriptionErreur(const std::exception_ptr &erreur);
