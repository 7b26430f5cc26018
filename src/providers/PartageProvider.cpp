/*
 * Runs both sides of local sharing: offering this installation's content, and reading or
 * installing from a nearby source. `activerAsync` brings the service, its two timers and the
 * network announcement up and down together; the timers refresh the served counts and the
 * catalogue while sharing is on. Receiving works whether or not sharing is on, with a
 * `SourceProche` built for each call from a typed address. The two `m_…EnCours` flags keep a
 * second switch or installation from overlapping the first.
 */
#include "PartageProvider.h"

#include "CopiesProvider.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"
#include "data/database/DatabaseHelper.h"
#include "data/preferences/PreferencesService.h"
#include "services/partage/AdressesLocales.h"
#include "services/partage/SourceProche.h"

#include <QMap>
#include <QPointer>
#include <QScopeGuard>
#include <QSysInfo>

// `dossierAudio` is copied into `m_dossierAudio` and then moved into `m_service`. Members are
// initialised in their order of declaration, so `m_dossierAudio` must stay declared before
// `m_service`, or it would copy a string already moved from. The timers are only set up here;
// `activerAsync` starts them.
PartageProvider::PartageProvider(DatabaseHelper &databases, PreferencesService &preferences,
                                 QNetworkAccessManager &reseau, CopiesProvider &copies, QString dossierAudio,
                                 QDBusConnection busAvahi, QObject *parent)
    : QObject(parent),
      m_databases(databases),
      m_preferences(preferences),
      m_reseau(reseau),
      m_copies(copies),
      m_dossierAudio(dossierAudio),
      m_service(databases, std::move(dossierAudio)),
      m_annonce(busAvahi),
      m_decouverte(busAvahi)
{
    connect(&m_decouverte, &DecouverteAvahi::sourcesChanged, this, &PartageProvider::sourcesProchesChanged);
    m_minuterieStatistiques.setInterval(intervalleStatistiques);
    connect(&m_minuterieStatistiques, &QTimer::timeout, this, &PartageProvider::lireStatistiques);
    m_minuterieCatalogue.setInterval(intervalleCatalogue);
    connect(&m_minuterieCatalogue, &QTimer::timeout, this, [this] {
        // Bibles and audio installed or removed meanwhile are offered, or no longer.
        [](QPointer<PartageProvider> garde) -> QCoro::Task<> {
            try {
                // A `SefaluError` ends this round only: the timer keeps running and the next tick
                // tries again.
                auto actualisation = garde->m_service.actualiser();
                co_await actualisation;
                if (garde)
                    Q_EMIT garde->etatChanged();
            } catch (const SefaluError &erreur) {
                qCWarning(lcPartage) << "Shared catalogue not regenerated:" << erreur.message();
            }
        }(this);
    });
}

// The service stops its server as it goes: sharing ends with the program.
PartageProvider::~PartageProvider() = default;

// Reading and installing both receive into this one folder.
QString PartageProvider::dossierReception() const
{
    return m_databases.paths().dataFile(QStringLiteral("reception"));
}

void PartageProvider::lireStatistiques()
{
    const ServeurPartage::Statistiques lues = m_service.statistiques();
    // The timer fires every second, but the screens are told only when a count has moved.
    if (lues.lecteursEnCours == m_statistiques.lecteursEnCours &&
        lues.fichiersServis == m_statistiques.fichiersServis && lues.octetsServis == m_statistiques.octetsServis)
        return;
    m_statistiques = lues;
    Q_EMIT statistiquesChanged();
}

QCoro::Task<void> PartageProvider::activerAsync(bool actif)
{
    // A request made during a switch, or for the state already in force, is dropped without an
    // error.
    if (m_enCours || actif == m_service.actif())
        co_return;
    QPointer<PartageProvider> garde(this);
    m_enCours = true;
    Q_EMIT etatChanged();
    // Runs on every way out, exceptions included, so a failed start cannot leave `m_enCours` set
    // and block later switches. Its signal also refreshes the address and the number of Bibles,
    // which share `etatChanged`.
    const auto fin = qScopeGuard([garde] {
        if (!garde)
            return;
        garde->m_enCours = false;
        Q_EMIT garde->etatChanged();
    });
    if (actif) {
        auto demarrage = m_service.demarrer(m_preferences.getPortPartage());
        // An exception here leaves before the timers start and before anything is announced.
        co_await demarrage;
        if (!garde)
            co_return;
        m_minuterieStatistiques.start();
        m_minuterieCatalogue.start();
        // Found by the devices around without typing; by address when there is no Avahi.
        auto annonce =
            m_annonce.annoncer(QSysInfo::machineHostName(), quint16(m_service.port()), m_service.nombreBibles());
        // The announcement comes after the start because it carries the port and the number of
        // Bibles as the service reports them, not the port asked for in the preferences.
        co_await annonce;
    } else {
        m_minuterieStatistiques.stop();
        m_minuterieCatalogue.stop();
        // Withdrawn before the server stops, so that other devices are not sent to an address that
        // no longer answers.
        auto retrait = m_annonce.retirer();
        co_await retrait;
        if (!garde)
            co_return;
        auto arret = m_service.arreter();
        co_await arret;
        if (!garde)
            co_return;
        // The timer that reads the counts is already stopped, so the return to zero has to be
        // announced here.
        m_statistiques = {};
        Q_EMIT statistiquesChanged();
    }
}

bool PartageProvider::adresseValide(const QString &adresse) const
{
    // The same parsing as in `lireSourceAsync` and `installerDepuisAsync`: an address accepted
    // here is not refused there for its form.
    return AdressesLocales::adresseSource(adresse).has_value();
}

QCoro::Task<QVariantList> PartageProvider::lireSourceAsync(QString texte)
{
    const std::optional<QUrl> adresse = AdressesLocales::adresseSource(texte);
    if (!adresse)
        throw InvalidInputError(QStringLiteral("Adresse de source proche invalide : %1").arg(texte));
    SourceProche source(m_reseau, *adresse, dossierReception(), m_databases, m_dossierAudio);
    auto lecture = source.lire();
    co_await lecture;
    // What was received is a carried copy's catalogue: shown as one.
    auto entrees = m_copies.lireCopieAsync(source.dossierReception());
    co_return co_await entrees;
}

QCoro::Task<int> PartageProvider::installerDepuisAsync(QString texte, QVariantList choix)
{
    const std::optional<QUrl> adresse = AdressesLocales::adresseSource(texte);
    if (!adresse)
        throw InvalidInputError(QStringLiteral("Adresse de source proche invalide : %1").arg(texte));
    // Thrown before the guard below exists: a refused call must not clear the flag of the
    // installation that is running.
    if (m_installationEnCours)
        throw StateError(QStringLiteral("Une installation est déjà en cours"));
    QPointer<PartageProvider> garde(this);
    m_installationEnCours = true;
    Q_EMIT installationEnCoursChanged();
    const auto fin = qScopeGuard([garde] {
        if (!garde)
            return;
        garde->m_installationEnCours = false;
        Q_EMIT garde->installationEnCoursChanged();
    });
    SourceProche source(m_reseau, *adresse, dossierReception(), m_databases, m_dossierAudio);
    auto lecture = source.lire();
    // The catalogue is read again rather than kept from `lireSourceAsync`, so the choice is
    // installed against what the source offers now.
    const CatalogueCopie catalogue = co_await lecture;
    QStringList bibles;
    QMap<QString, QStringList> audio;
    // Bibles are listed one by one, and audio books are grouped by code: two audio entries with
    // code "x" and books "a" and "b" become one `installerAudio` call for "x" with both books. An
    // entry whose `genre` is not "bible" is taken as audio.
    for (const QVariant &element : std::as_const(choix)) {
        const QVariantMap entree = element.toMap();
        const QString code = entree.value(QStringLiteral("code")).toString();
        if (entree.value(QStringLiteral("genre")).toString() == QLatin1String("bible"))
            bibles.append(code);
        else
            audio[code].append(entree.value(QStringLiteral("livre")).toString());
    }
    int installes = 0;
    for (const QString &code : std::as_const(bibles)) {
        auto installation = source.installerBible(catalogue, code);
        if (co_await installation)
            ++installes;
    }
    for (auto it = audio.cbegin(); it != audio.cend(); ++it) {
        auto installation = source.installerAudio(catalogue, it.key(), it.value());
        if (co_await installation > 0)
            installes += int(it.value().size());
    }
    // Nothing installed means no signal, so listeners do not reload for nothing.
    if (garde && installes > 0)
        Q_EMIT contenuInstalle();
    co_return installes;
}

QVariantList PartageProvider::sourcesProches() const
{
    QVariantList liste;
    for (const DecouverteAvahi::Source &source : m_decouverte.sources()) {
        // This installation's own announcement is not a source.
        if (actif() && source.adresse.port() == m_service.port() &&
            m_service.adresses().contains(source.adresse.toString()))
            continue;
        liste.append(QVariantMap{{QStringLiteral("nom"), source.nom},
                                 {QStringLiteral("adresse"), source.adresse.toString()},
                                 {QStringLiteral("bibles"), source.bibles}});
    }
    return liste;
}

// Independent of the sharing switch; what is found arrives through the `sourcesChanged` connection
// made in the constructor.
void PartageProvider::chercherSources()
{
    m_decouverte.demarrer();
}

QCoro::QmlTask PartageProvider::activer(bool actif)
{
    return operationQml(this, activerAsync(actif), tr("Partage impossible : %1"), lcPartage);
}

QCoro::QmlTask PartageProvider::lireSource(const QString &adresse)
{
    return operationQml(this, lireSourceAsync(adresse), QString(), lcPartage);
}

// The arguments are references, but the coroutine takes its parameters by value and so keeps its
// own copies while it waits.
QCoro::QmlTask PartageProvider::installerDepuis(const QString &adresse, const QVariantList &choix)
{
    return operationQml(this, installerDepuisAsync(adresse, choix), tr("Installation impossible : %1"), lcPartage);
}
