#pragma once

#include "EtatChargement.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class MiseAJourService;
class UrlOpener;

// The update section of the settings and the offer made once per run shortly after start.
// The section keeps the outcome of its last check as a kind, not as a sentence: the screen
// words it in the interface language of the moment. The check and the download each have
// their own state (nothing done yet: empty; running: loading; ended: ready), the one truth
// the section's buttons follow.
class MiseAJourProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EtatChargement *etatVerification READ etatVerification CONSTANT FINAL)
    Q_PROPERTY(EtatChargement *etatTelechargement READ etatTelechargement CONSTANT FINAL)
    Q_PROPERTY(Resultat resultat READ resultat NOTIFY changed FINAL)
    Q_PROPERTY(bool appDisponible READ appDisponible NOTIFY changed FINAL)
    // Empty when the server gave none.
    Q_PROPERTY(QString versionAppDistante READ versionAppDistante NOTIFY changed FINAL)
    Q_PROPERTY(QUrl urlApk READ urlApk NOTIFY changed FINAL)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed FINAL)
    Q_PROPERTY(bool offreMontree READ offreMontree NOTIFY offreMontreeChanged FINAL)
    Q_PROPERTY(QString versionInstallee READ versionInstallee CONSTANT FINAL)

public:
    enum class Resultat {
        Aucun, // not checked yet, or checking
        AJour, // nothing new, or the check failed
        NouveauContenu,
        NouvelleApp,
    };
    Q_ENUM(Resultat)

    MiseAJourProvider(MiseAJourService &service, UrlOpener &opener, QObject *parent = nullptr);

    EtatChargement *etatVerification() { return &m_etatVerification; }
    EtatChargement *etatTelechargement() { return &m_etatTelechargement; }
    Resultat resultat() const { return m_resultat; }
    bool appDisponible() const { return m_resultat == Resultat::NouvelleApp; }
    QString versionAppDistante() const { return m_versionAppDistante.value_or(QString()); }
    QUrl urlApk() const { return m_urlApk.value_or(QUrl()); }
    double fraction() const { return m_fraction; }
    bool offreMontree() const { return m_offreMontree; }
    QString versionInstallee() const;

    // The settings' button. Its result's value is the check's `Resultat`; a call made while
    // a check runs is refused and leaves that check alone.
    Q_INVOKABLE QCoro::QmlTask verifier();
    // The settings' download button: refused without a package address or while one runs.
    // Where the package cannot be installed (the desktop), the address opens in the browser;
    // the result's value says whether the system took the package (false: the browser got it).
    Q_INVOKABLE QCoro::QmlTask telecharger();

    // The check shortly after start: announces a new app version with a package address
    // through `offreDisponible`, at most once per run, never for new content alone.
    Q_INVOKABLE void verifierAutomatiquement();
    // The offer's "download": fetched and installed where the platform can; the browser otherwise.
    // The result's value is true when the package was downloaded but the system did not take
    // it, so that the reader still has to finish the installation.
    Q_INVOKABLE QCoro::QmlTask telechargerDepuisOffre(const QUrl &url);

    // Opens `url` in the browser; a failure goes to the log and to `pageNonOuverte`.
    void ouvrirDansNavigateur(const QUrl &url);

Q_SIGNALS:
    void changed();
    void offreMontreeChanged();
    void offreDisponible(const QString &versionAppDistante, const QUrl &urlApk);
    // Nothing on this system could open the update's page in a browser.
    void pageNonOuverte();

private:
    QCoro::Task<int> verifierAsync();
    QCoro::Task<bool> telechargerAsync(QUrl paquet);

    MiseAJourService &m_service;
    UrlOpener &m_opener;
    EtatChargement m_etatVerification;
    EtatChargement m_etatTelechargement;
    bool m_verificationAutomatiqueFaite = false;
    Resultat m_resultat = Resultat::Aucun;
    std::optional<QString> m_versionAppDistante;
    std::optional<QUrl> m_urlApk;
    double m_fraction = 0;
    bool m_offreMontree = false;
};
