/*
 * Checks for updates and downloads them, along two separate paths. The settings path (`verifier`,
 * then `telecharger`) records its outcome, address and progress in members and moves the two
 * loading states. The start-up path (`verifierAutomatiquement`, then `telechargerDepuisOffre`)
 * leaves those alone and speaks through the offer's signals and the returned value. Downloads that
 * fail end in `ouvrirDansNavigateur`. The coroutines hold the provider through a QPointer and test
 * it after waiting, since it may be deleted meanwhile.
 */
#include "MiseAJourProvider.h"

#include "core/utils/OperationQml.h"
#include "platform/UrlOpener.h"
#include "services/updates/MiseAJourService.h"

#include <QCoroTask>
#include <QPointer>

MiseAJourProvider::MiseAJourProvider(MiseAJourService &service, UrlOpener &opener, QObject *parent)
    : QObject(parent),
      m_service(service),
      m_opener(opener),
      m_etatVerification([this] { verifier(); }),
      m_etatTelechargement([this] { telecharger(); })
{
    // Nothing checked or downloaded yet.
    m_etatVerification.setVide();
    m_etatTelechargement.setVide();
}

QString MiseAJourProvider::versionInstallee() const
{
    return m_service.versionInstallee();
}

QCoro::QmlTask MiseAJourProvider::verifier()
{
    // Tested before `verifierAsync` is called, because that call clears the previous result
    // straight away.
    if (m_etatVerification.statut() == EtatChargement::Statut::Chargement)
        return OperationQml::immediat(OperationQml::echec(tr("Une vérification des mises à jour est déjà en cours.")));
    // A check cannot fail (a failure reads as nothing new): no sentence to announce.
    return operationQml(this, verifierAsync(), QString(), lcMisesAJour);
}

// A plain function around a coroutine: the state and the cleared result are in place before the
// check itself begins.
QCoro::Task<int> MiseAJourProvider::verifierAsync()
{
    m_etatVerification.setChargement();
    m_resultat = Resultat::Aucun;
    m_versionAppDistante.reset();
    m_urlApk.reset();
    Q_EMIT changed();
    // The kind as a number, as QML compares it with MiseAJourProvider's enumeration.
    return [](QPointer<MiseAJourProvider> moi) -> QCoro::Task<int> {
        // The lambda captures nothing and takes the pointer as a parameter: parameters are copied
        // into the coroutine's frame, whereas captures would vanish with the temporary lambda
        // while the check is still waiting.
        auto verification = moi->m_service.verifierMisesAJour();
        const std::optional<NouveautesMiseAJour> nouveautes = co_await verification;
        if (!moi)
            co_return static_cast<int>(Resultat::Aucun);
        // A new app version wins over new content: when both exist, only `NouvelleApp` is
        // reported.
        if (!nouveautes)
            moi->m_resultat = Resultat::AJour;
        else if (nouveautes->appDisponible)
            moi->m_resultat = Resultat::NouvelleApp;
        else
            moi->m_resultat = Resultat::NouveauContenu;
        if (nouveautes) {
            moi->m_versionAppDistante = nouveautes->versionAppDistante;
            moi->m_urlApk = nouveautes->urlApk;
        }
        // The result is announced before the state turns ready, so whoever reacts to the state
        // finds the new result already there.
        Q_EMIT moi->changed();
        moi->m_etatVerification.setPret();
        co_return static_cast<int>(moi->m_resultat);
    }(this);
}

QCoro::QmlTask MiseAJourProvider::telecharger()
{
    // The address comes from a finished check and is cleared when another starts, so a download is
    // also refused while a check runs.
    if (!m_urlApk)
        return OperationQml::immediat(OperationQml::echec(tr("Aucune mise à jour à télécharger.")));
    if (m_etatTelechargement.statut() == EtatChargement::Statut::Chargement)
        return OperationQml::immediat(OperationQml::echec(tr("La mise à jour est déjà en cours de téléchargement.")));
    // Every failure falls back to the browser: no sentence to announce.
    return operationQml(this, telechargerAsync(*m_urlApk), QString(), lcMisesAJour);
}

// Takes the address by value: a check started during the download resets `m_urlApk` without
// disturbing it.
QCoro::Task<bool> MiseAJourProvider::telechargerAsync(QUrl paquet)
{
    // Back to zero, or a second download would start by showing the progress of the first.
    m_fraction = 0;
    m_etatTelechargement.setChargement();
    Q_EMIT changed();
    return [](QPointer<MiseAJourProvider> moi, QUrl url) -> QCoro::Task<bool> {
        QString echec;
        bool installe = false;
        try {
            auto telechargement = moi->m_service.telechargerApk(url, [moi](double fraction) {
                // A progress report that arrives after the download has ended, or after the
                // provider is gone, is dropped.
                if (moi && moi->m_etatTelechargement.statut() == EtatChargement::Statut::Chargement) {
                    moi->m_fraction = fraction;
                    Q_EMIT moi->changed();
                }
            });
            const QString fichier = co_await telechargement;
            if (!moi)
                co_return false;
            auto installation = moi->m_service.installUpdate(fichier);
            installe = co_await installation;
            // The system declining the package is not an exception: `echec` stays null, so the
            // block further down does not open the browser a second time.
            if (moi && !installe)
                moi->ouvrirDansNavigateur(url);
        } catch (const std::exception &erreur) {
            echec = QString::fromUtf8(erreur.what());
        }
        if (!moi)
            co_return false;
        // Tests for null rather than empty, so that an exception with an empty message still
        // counts as a failure.
        if (!echec.isNull()) {
            qCDebug(lcMisesAJour).noquote() << "Erreur lors du téléchargement de la mise à jour :" << echec;
            moi->ouvrirDansNavigateur(url);
        }
        // Ready means ended, whether installed or not: this lets `telecharger` be called again
        // after a failure.
        moi->m_etatTelechargement.setPret();
        co_return installe;
    }(this, std::move(paquet));
}

void MiseAJourProvider::verifierAutomatiquement()
{
    if (m_verificationAutomatiqueFaite)
        return;
    // Set before the wait, so that a second call during the check does not start another.
    m_verificationAutomatiqueFaite = true;
    [](QPointer<MiseAJourProvider> moi) -> QCoro::Task<> {
        auto verification = moi->m_service.verifierMisesAJour();
        const std::optional<NouveautesMiseAJour> nouveautes = co_await verification;
        if (!moi || !nouveautes || !nouveautes->appDisponible || moi->m_offreMontree)
            co_return;
        // Offered once per run, even when there is nothing to offer it with.
        moi->m_offreMontree = true;
        Q_EMIT moi->offreMontreeChanged();
        if (nouveautes->urlApk)
            Q_EMIT moi->offreDisponible(nouveautes->versionAppDistante.value_or(QString()), *nouveautes->urlApk);
    }(this);
}

// Uses neither `m_etatTelechargement` nor `m_fraction`: the settings section shows nothing of this
// download.
QCoro::QmlTask MiseAJourProvider::telechargerDepuisOffre(const QUrl &url)
{
    auto tache = [](QPointer<MiseAJourProvider> moi, QUrl paquet) -> QCoro::Task<bool> {
        QString echec;
        try {
            auto telechargement = moi->m_service.telechargerApk(paquet);
            const QString fichier = co_await telechargement;
            if (!moi)
                co_return false;
            auto installation = moi->m_service.installUpdate(fichier);
            const bool installe = co_await installation;
            // The reverse of `telechargerAsync`: when `installUpdate` gives false, the value is
            // true, meaning the reader has something left to do.
            co_return !installe;
        } catch (const std::exception &erreur) {
            echec = QString::fromUtf8(erreur.what());
        }
        qCDebug(lcMisesAJour).noquote() << "Échec de la mise à jour automatique :" << echec;
        // The reader asked for the new version: where it cannot be installed from here, the
        // browser gets its address rather than nothing happening at all.
        if (moi)
            moi->ouvrirDansNavigateur(paquet);
        co_return false;
    }(this, url);
    // Its failures are logged and end in the browser: no sentence to announce.
    return operationQml(this, std::move(tache), QString(), lcMisesAJour);
}

void MiseAJourProvider::ouvrirDansNavigateur(const QUrl &url)
{
    [](QPointer<MiseAJourProvider> moi, QUrl adresse) -> QCoro::Task<> {
        bool ouverte = false;
        // An address the opener cannot handle is not tried: `ouverte` stays false and leads to the
        // log and the signal below.
        if (moi->m_opener.canOpen(adresse))
            ouverte = co_await moi->m_opener.ouvrir(adresse);
        if (ouverte || !moi)
            co_return;
        qCDebug(lcMisesAJour).noquote() << "Erreur lors du lancement de l'URL de mise à jour :"
                                        << adresse.toDisplayString() << "n'a pas pu être ouverte";
        // Without it the reader's press would end in nothing at all.
        Q_EMIT moi->pageNonOuverte();
    }(this, url);
}
