#pragma once

#include "SefaluError.h"

#include <QLoggingCategory>
#include <QString>

#include <exception>

// The kind of a caught failure; GenreErreur::Inconnue for anything that is not ours.
GenreErreur genreErreur(const std::exception_ptr &erreur);

// A short text for the reader, in the interface language, for a kind of failure.
QString messageLecteur(GenreErreur genre);

// Logs the failure's detail under `categorie`, after `contexte` ("chapter load"), and
// returns the reader's message for its kind. Texts written for developers stay in the log.
QString messagePourLecteur(const std::exception_ptr &erreur, const QLoggingCategory &categorie, const char *contexte);
