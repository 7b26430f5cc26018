#pragma once

#include <QString>

// A file system mounted for one test and unmounted when it goes: a small tmpfs (a disk that
// fills up for real) or a read-only view of a directory. Mounting needs root (CI runs tests
// as root); elsewhere `monte()` is false, `raison()` says why, and the test skips.
class MontageTemporaire
{
public:
    // A tmpfs of `octets` (rounded up to whole pages) over `dossier`, hiding what it holds.
    static MontageTemporaire disqueDe(const QString &dossier, qint64 octets);
    // `dossier` itself, from now on read-only (writes fail with EROFS).
    static MontageTemporaire lectureSeule(const QString &dossier);

    MontageTemporaire(MontageTemporaire &&autre) noexcept;
    MontageTemporaire &operator=(MontageTemporaire &&) = delete;
    ~MontageTemporaire();

    bool monte() const { return m_monte; }
    const QString &raison() const { return m_raison; }

private:
    explicit MontageTemporaire(QString dossier);

    QString m_dossier;
    bool m_monte = false;
    QString m_raison;
};
