#include "StockagePrive.h"

#include "core/config/AppPaths.h"
#include "core/errors/ErreurSysteme.h"
#include "core/errors/SefaluError.h"
#include "core/utils/CreationDossier.h"
#include "core/utils/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace StockagePrive {
namespace {
constexpr QFile::Permissions droitsProprietaire =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
constexpr QFile::Permissions droitsAutres =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

void resserrer(const QString &chemin, QFile::Permissions actuels)
{
    if (!(actuels & droitsAutres))
        return;
    // A place the reader cannot change (another owner) still works; it is only said.
    if (!QFile::setPermissions(chemin, actuels & droitsProprietaire))
        qCWarning(lcApp) << "Cannot make" << chemin << "private to its owner";
}
} // namespace

void preparerDossier(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (info.isDir()) {
        resserrer(chemin, info.permissions());
        return;
    }
    creerDossier(info.absolutePath());
    if (QDir().mkdir(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return;
    // Made meanwhile by another process: tightened like any other. Otherwise the plain
    // creation tells why it cannot be made (a full disk, a read-only file system…).
    if (const QFileInfo fait(chemin); fait.isDir()) {
        resserrer(chemin, fait.permissions());
        return;
    }
    creerDossier(chemin);
}

void preparerFichier(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (info.exists()) {
        resserrer(chemin, info.permissions());
        return;
    }
    QFile fichier(chemin);
    // NewOnly: a file made meanwhile by another process is kept as it is, and tightened.
    errno = 0;
    if (fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return;
    const int cause = errno;
    if (QFileInfo::exists(chemin)) {
        resserrerSiPresent(chemin);
        return;
    }
    // The system's reason gives the kind: a full disk, a read-only file system…
    throw StateError(QStringLiteral("Impossible de créer %1 : %2").arg(chemin, fichier.errorString()),
                     genreErreurSysteme(cause));
}

void resserrerSiPresent(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (info.exists())
        resserrer(chemin, info.permissions());
}

void preparerBaseApplication(const AppPaths &paths)
{
    preparerDossier(paths.dataDir());
    const QString base = paths.dataFile(QStringLiteral("app.db"));
    preparerFichier(base);
    // The engine gives its journal files the database's rights only when it creates them.
    for (const char *suffixe : {"-wal", "-shm", "-journal"})
        resserrerSiPresent(base + QLatin1String(suffixe));
}

void preparerPreferences(const QString &fichier)
{
    preparerDossier(QFileInfo(fichier).absolutePath());
    preparerFichier(fichier);
}

void preparer(const AppPaths &paths)
{
    preparerBaseApplication(paths);
    preparerPreferences(paths.preferencesFile());
}

} // namespace StockagePrive
