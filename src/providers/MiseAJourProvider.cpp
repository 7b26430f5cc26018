#include "MiseAJourProvider.h"

#include "platform/UrlOpener.h"
#include "services/updates/MiseAJourService.h"

#include <QCoroTask>
#include <QPointer>

MiseAJourProvider::MiseAJourProvider(MiseAJourService &service, UrlOpener &opener, QObject *parent)
    : QObject(parent),
      m_service(service),
      m_opener(opener)
{}

QString MiseAJourProvider::versionInstallee() const
{
    return m_service.versionInstallee();
}

void MiseAJourProvider::verifier()
{
    if (m_verificationEnCours)
        return;
    m_verificationEnCours = true;
    m_resultat = Resultat::Aucun;
    m_versionAppDistante.reset();
    m_urlApk.reset();
    Q_EMIT changed();
    [](QPointer<MiseAJourProvider> moi) -> QCoro::Task<> {
        auto verification = moi->m_service.verifierMisesAJour();
        const std::optional<NouveautesMiseAJour> nouveautes = co_await verification;
        if (!moi)
            co_return;
        moi->m_verificationEnCours = false;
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
        Q_EMIT moi->changed();
        Q_EMIT moi->verificationTerminee();
    }(this);
}

void MiseAJourProvider::telecharger()
{
    if (!m_urlApk || m_telechargementEnCours)
        return;
    m_telechargementEnCours = true;
    m_fraction = 0;
    Q_EMIT changed();
    [](QPointer<MiseAJourProvider> moi, QUrl url) -> QCoro::Task<> {
        QString echec;
        try {
            auto telechargement = moi->m_service.telechargerApk(url, [moi](double fraction) {
                if (moi && moi->m_telechargementEnCours) {
                    moi->m_fraction = fraction;
                    Q_EMIT moi->changed();
                }
            });
            const QString fichier = co_await telechargement;
            if (!moi)
                co_return;
            auto installation = moi->m_service.installUpdate(fichier);
            const bool installe = co_await installation;
            if (moi && !installe)
                moi->ouvrirDansNavigateur(url);
        } catch (const std::exception &erreur) {
            echec = QString::fromUtf8(erreur.what());
        }
        if (!moi)
            co_return;
        if (!echec.isNull()) {
            qCDebug(lcMisesAJour).noquote() << "Erreur lors du téléchargement de la mise à jour :" << echec;
            moi->ouvrirDansNavigateur(url);
        }
        moi->m_telechargementEnCours = false;
        Q_EMIT moi->changed();
        Q_EMIT moi->telechargementTermine();
    }(this, *m_urlApk);
}

void MiseAJourProvider::verifierAutomatiquement()
{
    if (m_verificationAutomatiqueFaite)
        return;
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

void MiseAJourProvider::telechargerDepuisOffre(const QUrl &url)
{
    [](QPointer<MiseAJourProvider> moi, QUrl paquet) -> QCoro::Task<> {
        QString echec;
        try {
            auto telechargement = moi->m_service.telechargerApk(paquet);
            const QString fichier = co_await telechargement;
            if (!moi)
                co_return;
            auto installation = moi->m_service.installUpdate(fichier);
            const bool installe = co_await installation;
            if (moi && !installe)
                Q_EMIT moi->installationAFinaliser();
            co_return;
        } catch (const std::exception &erreur) {
            echec = QString::fromUtf8(erreur.what());
        }
        qCDebug(lcMisesAJour).noquote() << "Échec de la mise à jour automatique :" << echec;
        // The reader asked for the new version: where it cannot be installed from here, the
        // browser gets its address rather than nothing happening at all.
        if (moi)
            moi->ouvrirDansNavigateur(paquet);
    }(this, url);
}

void MiseAJourProvider::ouvrirDansNavigateur(const QUrl &url)
{
    [](QPointer<MiseAJourProvider> moi, QUrl adresse) -> QCoro::Task<> {
        bool ouverte = false;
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
