#pragma once

#include <QString>

// The demo tracts and books: small PDF files of our own text and the list file
// "traites.json" that names them by their absolute URL below `baseUrl`.
namespace DocumentsDemo {
// Writes the PDF files and traites.json into `dossier`. False on the first failure.
bool ecrire(const QString &dossier, const QString &baseUrl);
} // namespace DocumentsDemo
