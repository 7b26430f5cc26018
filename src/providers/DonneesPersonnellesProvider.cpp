/*
 * Runs the backup, restore, import and export of the reader's data as coroutines and exposes them
 * to QML. The QML forms wrap these tasks in operationQml with a message for failures, while timers
 * start the backup check detached. Restore and import hold occupe true until the list is reloaded,
 * and emit donneesRemplacees just before that reload. A coroutine that uses the object after a
 * wait keeps a QPointer to it, because the object may be destroyed while the coroutine is
 * suspended.
 */
#include "DonneesPersonnellesProvider.h"

#include "core/utils/Horloge.h"
#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"
#include "core/utils/TacheDetachee.h"
#include "data/database/DatabaseHelper.h"
#include "data/sauvegardes/DonneesPersonnelles.h"
#include "platform/UrlOpener.h"

#include "platform/StockagePrive.h"

#include <QCoroFuture>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The first look waits a little after start (nothing opens the database before the screens);
// then one an hour, for a reader who keeps the app open for days.
constexpr auto kPremiereVerification = std::chrono::minutes(2);
constexpr auto kVerification = std::chrono::hours(1);
} // namespace

DonneesPersonnellesProvider::DonneesPersonnellesProvider(DatabaseHelper &databases, const Horloge &horloge,
                                                         UrlOpener &ouvreur, QObject *parent)
    : QObject(parent),
      m_databases(databases),
      m_horloge(horloge),
      m_ouvreur(ouvreur),
      m_sauvegardesAppDb(databases, horloge)
{
    m_minuterie.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(kVerification));
    connect(&m_minuterie, &QTimer::timeout, this, [this] { detacher(sauvegarderSiDue()); });
    m_minuterie.start();
    // The repeating timer first fires after a full hour, so this single shot makes the early
    // check. Passing `this` as context cancels it if the provider is destroyed first.
    QTimer::singleShot(kPremiereVerification, this, [this] { detacher(sauvegarderSiDue()); });
}

void DonneesPersonnellesProvider::setOccupe(bool occupe)
{
    if (m_occupe == occupe)
        return;
    m_occupe = occupe;
    Q_EMIT occupeChanged();
}

QCoro::Task<> DonneesPersonnellesProvider::sauvegarderSiDue()
{
    QPointer<DonneesPersonnellesProvider> garde(this);
    // The order matters: garde is tested after the wait, since a test made before it would miss a
    // destruction during the backup. The list is read again only when the call returns true.
    if (co_await m_sauvegardesAppDb.sauvegarderSiDue() && garde)
        co_await listerAsync();
}

QCoro::Task<> DonneesPersonnellesProvider::listerAsync()
{
    QPointer<DonneesPersonnellesProvider> garde(this);
    auto liste = co_await m_sauvegardesAppDb.lister();
    if (garde)
        m_modele.remplacer(std::move(liste));
}

QCoro::Task<> DonneesPersonnellesProvider::restaurerAsync(QString chemin)
{
    QPointer<DonneesPersonnellesProvider> garde(this);
    setOccupe(true);
    // Runs on every way out, including an exception from the restore, so occupe cannot stay true.
    // It captures garde and not `this`, as the provider may be gone by then.
    auto fin = qScopeGuard([garde] {
        if (garde)
            garde->setOccupe(false);
    });
    co_await m_sauvegardesAppDb.restaurer(chemin);
    if (!garde)
        co_return;
    // Reached only when the restore did not throw, so a failure leaves the other state objects
    // undisturbed.
    Q_EMIT donneesRemplacees();
    co_await listerAsync();
}

QString DonneesPersonnellesProvider::bilanPourLecteur(int surlignages, int favoris, int plans)
{
    // Qt replaces %n with the count and lets the translation choose the plural form. A count of 0
    // is still written, so the sentence has three parts whatever was imported.
    return tr("%n surlignage(s)", nullptr, surlignages) + QStringLiteral(", ") + tr("%n favori(s)", nullptr, favoris) +
        QStringLiteral(", ") + tr("%n plan(s) importé(s)", nullptr, plans);
}

QCoro::Task<QString> DonneesPersonnellesProvider::importerAsync(QString chemin)
{
    QPointer<DonneesPersonnellesProvider> garde(this);
    setOccupe(true);
    auto fin = qScopeGuard([garde] {
        if (garde)
            garde->setOccupe(false);
    });
    const auto bilan = co_await DonneesPersonnelles::importer(m_databases, m_sauvegardesAppDb, chemin);
    if (!garde)
        co_return QString();
    Q_EMIT donneesRemplacees();
    co_await listerAsync();
    co_return bilanPourLecteur(bilan.surlignages, bilan.favoris, bilan.plans);
}

QCoro::Task<> DonneesPersonnellesProvider::exporterAsync(QString chemin, bool html)
{
    // Nothing of the provider is used after this wait, so no QPointer is needed; the database
    // helper and the clock belong to others and must outlive the task.
    co_await DonneesPersonnelles::exporterVers(m_databases, m_horloge, chemin,
                                               html ? DonneesPersonnelles::FormatExport::Html
                                                    : DonneesPersonnelles::FormatExport::Json);
}

QCoro::QmlTask DonneesPersonnellesProvider::lister()
{
    return operationQml(this, listerAsync(), QString(), lcSauvegardes);
}

QCoro::QmlTask DonneesPersonnellesProvider::restaurer(const QString &chemin)
{
    return operationQml(this, restaurerAsync(chemin), tr("Impossible de restaurer la sauvegarde : %1"), lcSauvegardes);
}

QCoro::QmlTask DonneesPersonnellesProvider::importer(const QUrl &fichier)
{
    // toLocalFile() gives an empty path when the URL is not a local file.
    return operationQml(this, importerAsync(fichier.toLocalFile()), tr("Impossible d'importer ce fichier : %1"),
                        lcSauvegardes);
}

QCoro::QmlTask DonneesPersonnellesProvider::exporter(const QUrl &fichier, bool html)
{
    return operationQml(this, exporterAsync(fichier.toLocalFile(), html), tr("Impossible d'exporter les données : %1"),
                        lcSauvegardes);
}

void DonneesPersonnellesProvider::ouvrirDossier()
{
    const QString dossier = SauvegardesAppDb::dossier(m_databases.paths());
    // The lambda captures nothing, because captures would die with the temporary lambda at the end
    // of this statement while the coroutine may still be suspended. Parameters live in the
    // coroutine's own frame: the path is copied there, but the opener is a reference and must
    // outlive the task.
    detacher([](UrlOpener &ouvreur, QString chemin) -> QCoro::Task<> {
        // Disk work goes to a pool thread, and the wait ensures the folder is prepared before it
        // is opened.
        auto creation = QtConcurrent::run([chemin] { StockagePrive::preparerDossier(chemin); });
        co_await creation;
        co_await ouvreur.ouvrirFichier(chemin);
    }(m_ouvreur, dossier));
}
