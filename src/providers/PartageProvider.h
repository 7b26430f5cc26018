#pragma once

#include "platform/AnnonceAvahi.h"
#include "platform/DecouverteAvahi.h"
#include "services/copies/CatalogueCopie.h"
#include "services/partage/PartageService.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

class CopiesProvider;
class DatabaseHelper;
class PreferencesService;
class QNetworkAccessManager;

// Sharing on the local network, for the screens: the switch (never on by itself, off on
// quit), the address to type elsewhere, the readers downloading now and what was served; and
// installing from a nearby Sefalu by its address, shown and chosen as a carried copy's
// entries (see CopiesProvider: genre, code, livre, nom, chapitres, taille, installe).
class PartageProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool actif READ actif NOTIFY etatChanged FINAL)
    // Starting or stopping.
    Q_PROPERTY(bool enCours READ enCours NOTIFY etatChanged FINAL)
    // "http://192.168.1.12:53117", the first local address; empty while off.
    Q_PROPERTY(QString adresse READ adresse NOTIFY etatChanged FINAL)
    Q_PROPERTY(int nombreBibles READ nombreBibles NOTIFY etatChanged FINAL)
    Q_PROPERTY(int lecteursEnCours READ lecteursEnCours NOTIFY statistiquesChanged FINAL)
    Q_PROPERTY(int fichiersServis READ fichiersServis NOTIFY statistiquesChanged FINAL)
    Q_PROPERTY(double octetsServis READ octetsServis NOTIFY statistiquesChanged FINAL)
    // The sources found on the network: maps {nom (outside text), adresse, bibles}.
    Q_PROPERTY(QVariantList sourcesProches READ sourcesProches NOTIFY sourcesProchesChanged FINAL)
    // Receiving from a nearby source.
    Q_PROPERTY(bool installationEnCours READ installationEnCours NOTIFY installationEnCoursChanged FINAL)

public:
    // While sharing, what is installed is looked at again this often (only new or changed
    // files are hashed), and the counts this often.
    static constexpr std::chrono::seconds intervalleCatalogue{20};
    static constexpr std::chrono::milliseconds intervalleStatistiques{1000};

    PartageProvider(DatabaseHelper &databases, PreferencesService &preferences, QNetworkAccessManager &reseau,
                    CopiesProvider &copies, QString dossierAudio, QDBusConnection busAvahi, QObject *parent = nullptr);
    ~PartageProvider() override;

    bool actif() const { return m_service.actif(); }
    bool enCours() const { return m_enCours; }
    QString adresse() const { return m_service.adresses().value(0); }
    int nombreBibles() const { return m_service.nombreBibles(); }
    int lecteursEnCours() const { return m_statistiques.lecteursEnCours; }
    int fichiersServis() const { return int(m_statistiques.fichiersServis); }
    double octetsServis() const { return double(m_statistiques.octetsServis); }
    bool installationEnCours() const { return m_installationEnCours; }
    QVariantList sourcesProches() const;

    QCoro::Task<void> activerAsync(bool actif);
    QCoro::Task<QVariantList> lireSourceAsync(QString adresse);
    // The number of entries installed.
    QCoro::Task<int> installerDepuisAsync(QString adresse, QVariantList choix);

    Q_INVOKABLE QCoro::QmlTask activer(bool actif);
    // Whether `adresse` may be a nearby source ("http://HOST:PORT", a local address).
    Q_INVOKABLE bool adresseValide(const QString &adresse) const;
    Q_INVOKABLE QCoro::QmlTask lireSource(const QString &adresse);
    Q_INVOKABLE QCoro::QmlTask installerDepuis(const QString &adresse, const QVariantList &choix);
    // Starts looking for the Sefalu apps sharing nearby (DNS-SD); they fill sourcesProches.
    Q_INVOKABLE void chercherSources();

Q_SIGNALS:
    void etatChanged();
    void statistiquesChanged();
    void installationEnCoursChanged();
    void sourcesProchesChanged();
    // Bibles or audio were installed from a nearby source.
    void contenuInstalle();
    void echec(const QString &message);

private:
    void lireStatistiques();
    QString dossierReception() const;

    DatabaseHelper &m_databases;
    PreferencesService &m_preferences;
    QNetworkAccessManager &m_reseau;
    CopiesProvider &m_copies;
    QString m_dossierAudio;
    PartageService m_service;
    AnnonceAvahi m_annonce;
    DecouverteAvahi m_decouverte;
    bool m_enCours = false;
    bool m_installationEnCours = false;
    ServeurPartage::Statistiques m_statistiques;
    QTimer m_minuterieStatistiques;
    QTimer m_minuterieCatalogue;
};
