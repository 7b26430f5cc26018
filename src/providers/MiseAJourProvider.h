#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class MiseAJourService;
class UrlOpener;

// The update section of the settings and the offer made once per run shortly after start.
// The section keeps the outcome of its last check as a kind, not as a sentence: the screen
// words it in the interface language of the moment.
class MiseAJourProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool verificationEnCours READ verificationEnCours NOTIFY changed FINAL)
    Q_PROPERTY(Resultat resultat READ resultat NOTIFY changed FINAL)
    Q_PROPERTY(bool appDisponible READ appDisponible NOTIFY changed FINAL)
    // Empty when the server gave none.
    Q_PROPERTY(QString versionAppDistante READ versionAppDistante NOTIFY changed FINAL)
    Q_PROPERTY(QUrl urlApk READ urlApk NOTIFY changed FINAL)
    Q_PROPERTY(bool telechargementEnCours READ telechargementEnCours NOTIFY changed FINAL)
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

    bool verificationEnCours() const { return m_verificationEnCours; }
    Resultat resultat() const { return m_resultat; }
    bool appDisponible() const { return m_resultat == Resultat::NouvelleApp; }
    QString versionAppDistante() const { return m_versionAppDistante.value_or(QString()); }
    QUrl urlApk() const { return m_urlApk.value_or(QUrl()); }
    bool telechargementEnCours() const { return m_telechargementEnCours; }
    double fraction() const { return m_fraction; }
    bool offreMontree() const { return m_offreMontree; }
    QString versionInstallee() const;

    // The settings' button: ignored while a check runs.
    Q_INVOKABLE void verifier();
    // The settings' download button: ignored without a package address or while one runs.
    // Where the package cannot be installed (the desktop), the address opens in the browser.
    Q_INVOKABLE void telecharger();

    // The check shortly after start: announces a new app version with a package address
    // through `offreDisponible`, at most once per run, never for new content alone.
    Q_INVOKABLE void verifierAutomatiquement();
    // The offer's "download": fetched and installed where the platform can; the browser otherwise.
    Q_INVOKABLE void telechargerDepuisOffre(const QUrl &url);

    // Opens `url` in the browser; a failure goes to the log and to `pageNonOuverte`.
    void ouvrirDansNavigateur(const QUrl &url);

Q_SIGNALS:
    void changed();
    void offreMontreeChanged();
    void offreDisponible(const QString &versionAppDistante, const QUrl &urlApk);
    // The package was downloaded but the system did not take it.
    void installationAFinaliser();
    // Nothing on this system could open the update's page in a browser.
    void pageNonOuverte();
    // For tests and diagnostics: a check or a download of the settings has ended.
    void verificationTerminee();
    void telechargementTermine();

private:
    MiseAJourService &m_service;
    UrlOpener &m_opener;
    bool m_verificationEnCours = false;
    bool m_verificationAutomatiqueFaite = false;
    Resultat m_resultat = Resultat::Aucun;
    std::optional<QString> m_versionAppDistante;
    std::optional<QUrl> m_urlApk;
    bool m_telechargementEnCours = false;
    double m_fraction = 0;
    bool m_offreMontree = false;
};
