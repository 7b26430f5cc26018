/*
 * Merges the service's catalogue of Bible languages into two list models and runs the downloads. A
 * refresh reads the catalogue, splits it on `installee`, then settles `m_etat`; a successful
 * download asks for such a refresh, and that is what moves the language from one model to the
 * other. Requests by code pass through `lancer`, whose promise lets later requests share one
 * outcome, while `executer` does the work for both ways in. The provider can go during a wait, so
 * a coroutine that uses members afterwards checks a QPointer first.
 */
#include "LanguesBibliqueProvider.h"

#include "core/utils/Logging.h"

#include "core/errors/DescriptionErreur.h"
#include "core/errors/MessageLecteur.h"
#include "core/utils/OperationQml.h"
#include "services/LanguesBibliqueService.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QEvent>
#include <QPointer>

#include <functional>

LanguesBibliqueProvider::LanguesBibliqueProvider(LanguesBibliqueService &service, QObject *parent)
    : QObject(parent),
      m_service(service),
      m_etat([this] { rafraichir(); })
{
    // `m_langues` starts with the embedded languages, so the installed ones among them are listed
    // before any catalogue is read. The downloadable model stays empty, which is why the first
    // refresh shows the loading state.
    m_installees.setLangues(languesInstallees());
    // The reader's messages follow the interface language.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

QList<LangueBibleInfo> LanguesBibliqueProvider::languesInstallees() const
{
    QList<LangueBibleInfo> installees;
    for (const LangueBibleInfo &langue : m_langues) {
        if (langue.installee)
            installees.append(langue);
    }
    return installees;
}

QList<LangueBibleInfo> LanguesBibliqueProvider::languesTelechargeables() const
{
    QList<LangueBibleInfo> telechargeables;
    for (const LangueBibleInfo &langue : m_langues) {
        if (!langue.installee)
            telechargeables.append(langue);
    }
    return telechargeables;
}

std::optional<double> LanguesBibliqueProvider::progresPour(const QString &code) const
{
    const auto it = m_progres.constFind(code);
    // Absent both when nothing downloads for this code and when a running download has not
    // reported yet.
    if (it == m_progres.constEnd())
        return std::nullopt;
    return *it;
}

QStringList LanguesBibliqueProvider::telechargementsEnCours() const
{
    QStringList codes(m_enCours.cbegin(), m_enCours.cend());
    // A QSet has no order to rely on; sorting gives the screens the same list for the same set of
    // downloads.
    codes.sort();
    return codes;
}

QCoro::Task<void> LanguesBibliqueProvider::rafraichir()
{
    // This caller returns at once and does not wait for the running reload, so the end of its task
    // does not mean that the lists are fresh.
    if (m_chargement) {
        m_aRefaire = true;
        co_return;
    }
    QPointer<LanguesBibliqueProvider> moi(this);
    m_chargement = true;
    // A list already shown stays while it reloads.
    if (m_telechargeables.rowCount() == 0)
        m_etat.setChargement();
    do {
        // Cleared before the read, so that a request arriving during the wait is seen by the
        // loop's condition. Several requests during one read lead to a single extra pass.
        m_aRefaire = false;
        try {
            auto lecture = m_service.chargerCatalogue();
            CatalogueLangues catalogue = co_await lecture;
            if (!moi)
                co_return;
            appliquer(std::move(catalogue.langues));
            m_echecCatalogue.reset();
            // A catalogue can bring languages and a server failure together: the languages are
            // applied, and the failure is kept for `mettreAJourEtat`, which shows it only when
            // there is nothing to download.
            if (catalogue.echecServeur)
                m_echecCatalogue = genreErreur(catalogue.echecServeur);
        } catch (...) {
            // The languages stay as they were; a retry or a later download reloads them.
            if (!moi)
                co_return;
            qCWarning(lcLanguesProvider).noquote()
                << "Bible languages not reloaded:" << descriptionErreur(std::current_exception());
            m_echecCatalogue = genreErreur(std::current_exception());
        }
    } while (m_aRefaire);
    // Must be cleared before the next call, which does nothing while a refresh is marked as
    // running.
    m_chargement = false;
    mettreAJourEtat();
}

void LanguesBibliqueProvider::appliquer(QList<LangueBibleInfo> langues)
{
    // An unchanged catalogue stops here, so the models are left alone and no signal makes the
    // screens read the list again.
    if (langues == m_langues)
        return;
    m_langues = std::move(langues);
    // Both models are filled before the signal, so whoever answers it finds them in step with
    // `m_langues`.
    m_installees.setLangues(languesInstallees());
    m_telechargeables.setLangues(languesTelechargeables());
    Q_EMIT languesChanged();
}

void LanguesBibliqueProvider::mettreAJourEtat()
{
    if (m_chargement)
        return;
    // Rows win over a stored failure: with two languages left to download and a failed refresh,
    // the state is still ready.
    if (m_telechargeables.rowCount() > 0)
        m_etat.setPret();
    else if (m_echecCatalogue)
        m_etat.setEchec(messageLecteur(*m_echecCatalogue));
    else
        m_etat.setVide(tr("Tu es déjà à jour."));
}

bool LanguesBibliqueProvider::eventFilter(QObject *objet, QEvent *evenement)
{
    // A filter on the application object also sees events meant for other objects, hence the test
    // on `objet`. Only the kind of error is stored, so the message can be built again in the new
    // language.
    if (evenement->type() == QEvent::LanguageChange && objet == QCoreApplication::instance())
        mettreAJourEtat();
    return QObject::eventFilter(objet, evenement);
}

QCoro::Task<bool> LanguesBibliqueProvider::telecharger(LangueBibleInfo langue)
{
    auto execution = executer(std::move(langue));
    const Issue issue = co_await execution;
    co_return issue.reussi;
}

QCoro::Task<LanguesBibliqueProvider::Issue> LanguesBibliqueProvider::executer(LangueBibleInfo langue)
{
    // Copied now because `langue` is moved into the service below, while the code and the name are
    // still needed after the wait.
    const QString code = langue.code;
    const QString nom = langue.nom;
    if (m_enCours.contains(code))
        co_return Issue{false, {}};
    QPointer<LanguesBibliqueProvider> moi(this);
    // Marked before the first wait, so a second call for the same code meets the test above and is
    // turned away.
    m_enCours.insert(code);
    signalerTelechargements();
    Q_EMIT telechargementsEnCoursChanged();

    // Holds a guarded pointer and its own copy of the code, so a report that comes after the
    // provider is gone does nothing.
    std::function<void(double)> onProgres = [moi, code](double fraction) {
        if (!moi)
            return;
        moi->m_progres.insert(code, fraction);
        moi->signalerTelechargements();
        Q_EMIT moi->progresChanged();
    };
    Issue issue;
    try {
        auto telechargement = m_service.telecharger(std::move(langue), onProgres);
        co_await telechargement;
        issue.reussi = true;
    } catch (...) {
        // Failures and cancellation both become an `Issue` with `reussi` false, so a failed
        // download does not reach callers as an exception; only the log level and the message
        // differ.
        const std::exception_ptr erreur = std::current_exception();
        if (genreErreur(erreur) == GenreErreur::Annulee) {
            qCInfo(lcLanguesProvider).noquote() << "Download of Bible language" << code << "cancelled";
            issue.message = tr("Téléchargement annulé");
        } else {
            const QString raison = messagePourLecteur(erreur, lcLanguesProvider(), "Bible language download");
            issue.message = tr("Échec du téléchargement de \"%1\". %2").arg(nom, raison);
        }
    }
    if (!moi)
        co_return issue;

    // The "downloading" mark goes whatever the outcome.
    m_enCours.remove(code);
    // Both entries are removed before the model and the listeners are told, so none of them sees
    // progress for a download that is no longer listed.
    m_progres.remove(code);
    signalerTelechargements();
    Q_EMIT telechargementsEnCoursChanged();
    Q_EMIT progresChanged();
    if (issue.reussi) {
        // The language now comes back from the catalogue as installed.
        auto rechargement = rafraichir();
        // If another refresh is already running, this returns at once and that refresh makes one
        // more pass, so the download can be reported before the lists change.
        co_await rechargement;
    }
    co_return issue;
}

QCoro::QmlTask LanguesBibliqueProvider::telecharger(const QString &code)
{
    // Captures nothing and takes the task by value: the task lives in the coroutine's frame, which
    // goes on after this method has returned and the lambda is gone.
    auto resultat = [](QCoro::Task<QVariantMap> tache) -> QCoro::Task<QVariant> {
        const QVariantMap issue = co_await tache;
        co_return QVariant(issue);
    };
    return QCoro::QmlTask(resultat(telechargerParCode(code)));
}

QCoro::Task<QVariantMap> LanguesBibliqueProvider::telechargerParCode(QString code)
{
    // A download of this language is running: its outcome answers this request too.
    if (const auto enCours = m_resultats.value(code)) {
        // The shared pointer keeps the promise alive during the wait, even once `lancer` has taken
        // it out of `m_resultats`.
        const QFuture<QVariantMap> fin = enCours->future();
        co_return co_await fin;
    }
    for (const LangueBibleInfo &langue : std::as_const(m_langues)) {
        if (langue.code == code && !langue.installee) {
            // `lancer` takes its own copy and the loop is not resumed, so a refresh may replace
            // `m_langues` during the wait.
            auto telechargement = lancer(langue);
            co_return co_await telechargement;
        }
    }
    qCWarning(lcLanguesProvider) << "No downloadable Bible language" << code;
    co_return OperationQml::echec(messageLecteur(GenreErreur::Inconnue));
}

void LanguesBibliqueProvider::annulerTelechargement(const QString &code)
{
    // Only passes the request on; the marks and the progress are cleared by `executer` when its
    // own wait ends.
    m_service.annuler(code);
}

QCoro::Task<QVariantMap> LanguesBibliqueProvider::lancer(LangueBibleInfo langue)
{
    QPointer<LanguesBibliqueProvider> moi(this);
    const QString code = langue.code;
    auto promesse = std::make_shared<QPromise<QVariantMap>>();
    promesse->start();
    // Registered before the download starts, so a request made at any moment of it finds the
    // promise.
    m_resultats.insert(code, promesse);
    auto telechargement = executer(std::move(langue));
    const Issue issue = co_await telechargement;
    const QVariantMap resultat =
        issue.reussi ? OperationQml::reussite(QVariant(true)) : OperationQml::echec(issue.message);
    // The entry goes before the result is published, so a request made from then on starts afresh.
    // Comparing the promises avoids removing one that belongs to a later download.
    if (moi && m_resultats.value(code) == promesse)
        m_resultats.remove(code);
    // Done even when the provider is gone, so that those waiting on the future still get their
    // answer.
    promesse->addResult(resultat);
    promesse->finish();
    co_return resultat;
}

void LanguesBibliqueProvider::signalerTelechargements()
{
    m_telechargeables.setTelechargements(m_enCours, m_progres);
}

QVariantList LanguesBibliqueProvider::languesInstalleesQml() const
{
    QVariantList liste;
    for (const LangueBibleInfo &langue : languesInstallees())
        liste.append(QVariant::fromValue(langue));
    return liste;
}
