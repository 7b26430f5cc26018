#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// What a file copied holds: its size and SHA-256 (lowercase hexadecimal).
struct EmpreinteFichier
{
    qint64 taille = 0;
    QByteArray sha256;

    bool operator==(const EmpreinteFichier &) const = default;
};

// A stop asked by the reader, seen by the worker between two blocks.
using Annulation = std::shared_ptr<std::atomic_bool>;

// Copies `source` to `cible` through "<cible>.tmp", hashing the bytes as they are written, and
// renames the copy into place only when it is whole and, when `attendue` is given, has that
// size and digest: `cible` is never seen half written, and the temporary file never stays.
// `avance` gets the bytes of each block copied. Blocking: run it on a worker thread.
// Throws StateError: CopieEndommagee for a source missing, cut short or vanishing midway, or
// not the file expected; DisquePlein / FichierEnLectureSeule when the target cannot be
// written; Annulee once `annulation` is set.
EmpreinteFichier copierFichier(const QString &source, const QString &cible,
                               const std::optional<EmpreinteFichier> &attendue,
                               const std::function<void(qint64)> &avance, const Annulation &annulation);

// Whether a file begins as Ogg Opus audio does: an Ogg page whose first packet is the Opus
// identification header. A cheap look at its first bytes, before a chapter counts as audio.
bool commenceCommeOpus(const QString &chemin);

// The size and SHA-256 of a file; nothing when it cannot be read.
std::optional<EmpreinteFichier> empreinteDe(const QString &chemin);
