#include "StockagePrive.h"

#include "core/config/AppPaths.h"
#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent) ||
        (!QDir().mkdir(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && !QFileInfo(chemin).isDir()))
        throw StateError(QStringLiteral("Impossible de créer le dossier de données %1").arg(chemin),
                         GenreErreur::FichierIllisible);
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
    if (fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return;
    if (QFileInfo::exists(chemin)) {
        resserrerSiPresent(chemin);
        return;
    }
    throw StateError(QStringLiteral("Impossible de créer %1 : %2").arg(chemin, fichier.errorString()),
                     GenreErreur::FichierIllisible);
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
