#include "PreparationsQuick.h"

#include "AppsQuickTest.h"
#include "BibleCanonique.h"
#include "ContentServerProcess.h"
#include "ContenuServi.h"
#include "FichiersDeTest.h"
#include "FichiersOpus.h"
#include "OuvreurFactice.h"
#include "ServeurHttpBrut.h"

#include "app/SefaluApp.h"
#include "services/audio/TelechargementAudioService.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqml.h>

#include <chrono>
#include <functional>
#include <tuple>
#include <utility>

using namespace std::chrono_literals;

void PreparationQuick::application(AppsQuickTest &)
{
    AppsQuickTest::preparerApplication();
}

void PreparationQuick::moteur(QQmlEngine &engine, AppsQuickTest &apps)
{
    apps.attacher(engine);
}

namespace {

void ecrireOuArreter(const QString &chemin, const QByteArray &octets)
{
    if (!FichiersDeTest::ecrire(chemin, octets))
        qFatal("Cannot write %s", qPrintable(chemin));
}

// Canonical Bibles in the given languages, and a New-Testament-only one for each code of
// `nouveauTestament`.
std::function<void(TestEnvironment &)> biblesCanoniques(QStringList langues, QStringList nouveauTestament = {})
{
    return [langues = std::move(langues), nouveauTestament = std::move(nouveauTestament)](TestEnvironment &env) {
        for (const QString &langue : langues)
            BibleCanonique::installer(env, langue);
        for (const QString &langue : nouveauTestament)
            BibleCanonique::installer(env, langue, true);
    };
}

// The style stays Qt Quick's own: these suites test state objects and screens without it.
class SansStyle : public PreparationQuick
{
public:
    explicit SansStyle(std::function<void(TestEnvironment &)> bibles = {})
        : m_bibles(std::move(bibles))
    {}
    void application(AppsQuickTest &) override {}
    void moteur(QQmlEngine &engine, AppsQuickTest &apps) override { apps.attacher(engine, m_bibles); }

private:
    std::function<void(TestEnvironment &)> m_bibles;
};

// Apps with the Material style on installations prepared by `bibles`.
class AvecBibles : public PreparationQuick
{
public:
    explicit AvecBibles(std::function<void(TestEnvironment &)> bibles)
        : m_bibles(std::move(bibles))
    {}
    void moteur(QQmlEngine &engine, AppsQuickTest &apps) override { apps.attacher(engine, m_bibles); }

private:
    std::function<void(TestEnvironment &)> m_bibles;
};

// Home, favorites and resources: canonical French and English Bibles and a
// New-Testament-only Ghomala' one. Online, the reference content server serves a tract list
// and the daily pictures; offline, nothing answers.
class Accueil : public AvecBibles
{
public:
    explicit Accueil(bool horsLigne)
        : AvecBibles(biblesCanoniques({QStringLiteral("fr"), QStringLiteral("en")}, {QStringLiteral("bbj")})),
          m_horsLigne(horsLigne)
    {}

    void application(AppsQuickTest &apps) override
    {
        AppsQuickTest::preparerApplication();
        if (m_horsLigne)
            return;
        QDir contenu(m_contenu.path());
        contenu.mkpath(QStringLiteral("plaquettes"));
        contenu.mkpath(QStringLiteral("traites"));
        for (int jour = 1; jour <= 121; ++jour) {
            QImage image(32, 20, QImage::Format_RGB32);
            image.fill(QColor::fromHsv((jour * 3) % 360, 120, 200));
            image.save(
                contenu.filePath(QStringLiteral("plaquettes/plaquette_%1.jpg").arg(jour, 3, 10, QLatin1Char('0'))));
        }
        if (!m_serveur.start(m_contenu.path()))
            qFatal("The content server did not start: %s", qPrintable(m_serveur.errors()));
        apps.setServeur(m_serveur.baseUrl());
        ecrireOuArreter(
            contenu.filePath(QStringLiteral("traites/traites.json")),
            QStringLiteral(R"([{"id": "t1", "titre": "Bienvenue", "langue": "fr", "url": "%1/traites/bienvenue.pdf"}, )"
                           R"({"id": "l1", "titre": "Guide de lecture", "langue": "fr", "type": "livre", )"
                           R"("url": "%1/traites/guide.pdf"}, )"
                           R"({"id": "a1", "titre": "Affiche", "langue": "fr", "type": "affiche", )"
                           R"("url": "%1/traites/affiche.pdf"}])")
                .arg(m_serveur.baseUrl().toString())
                .toUtf8());
    }

private:
    bool m_horsLigne = false;
    QTemporaryDir m_contenu;
    ContentServerProcess m_serveur;
};

// The reading screen's chapter audio, with no server: the chapters' files are already in the
// app's audio folder, real Opus files for Jean 1 and 2 (a minute each, still playing when a
// case ends its checks) and Genèse 1 (1.5 s, played to its end within a case), and bytes
// that are no audio for Psaumes 1. libmpv plays to its null output.
class Audio : public PreparationQuick
{
public:
    void application(AppsQuickTest &apps) override
    {
        // Read by the app when it makes its player: silent tests.
        qputenv("SEFALU_AUDIO_OUTPUT", "null");
        PreparationQuick::application(apps);
    }

    void moteur(QQmlEngine &engine, AppsQuickTest &apps) override
    {
        apps.attacher(engine);
        TelechargementAudioService &audio = SefaluApp::depuis(&engine)->telechargementAudioService();
        for (const auto &[livre, chapitre, duree] :
             {std::tuple{"jo", 1, 60000ms}, {"jo", 2, 60000ms}, {"gn", 1, 1500ms}}) {
            if (!FichiersOpus::creer(audio.fichierLocal(QStringLiteral("fr"), QLatin1String(livre), chapitre), duree))
                qFatal("Cannot write the Opus file of %s %d", livre, chapitre);
        }
        ecrireOuArreter(audio.fichierLocal(QStringLiteral("fr"), QStringLiteral("ps"), 1), QByteArray(4096, 'x'));
    }
};

// The offline audio screen: one reference content server serves the audio of the French
// fixture Bible's books (Genèse 1 chapter, Psaumes 2, Jean 2, Apocalypse 1), a few bytes per
// chapter.
class Telechargements : public PreparationQuick
{
public:
    void application(AppsQuickTest &apps) override
    {
        PreparationQuick::application(apps);
        if (!m_contenu.demarrer())
            qFatal("The content server did not start: %s", qPrintable(m_contenu.erreurs()));
        for (const auto &[livre, chapitres] : {std::pair{"gn", 1}, {"ps", 2}, {"jo", 2}, {"ap", 1}}) {
            for (int chapitre = 1; chapitre <= chapitres; ++chapitre)
                ecrireOuArreter(
                    m_contenu.chemin(QStringLiteral("audio/fr/%1/%2.opus").arg(QLatin1String(livre)).arg(chapitre)),
                    QByteArray(4096, 'o'));
        }
        apps.setServeur(m_contenu.baseUrl());
    }

private:
    ContenuServi m_contenu;
};

// The Bible-language screens: one reference content server offers "xyz" (a real pack),
// "err" (whose file is missing) and "lent", served by a scripted peer that sends a little
// and then stalls. Offline, no server answers at all.
class Langues : public PreparationQuick
{
public:
    explicit Langues(bool horsLigne)
        : m_horsLigne(horsLigne)
    {}

    void application(AppsQuickTest &apps) override
    {
        PreparationQuick::application(apps);
        if (m_horsLigne)
            return;
        if (!m_contenu.demarrer())
            qFatal("The content server did not start: %s", qPrintable(m_contenu.erreurs()));
        if (!m_bloque.demarrer())
            qFatal("The stalling server did not start");
        m_bloque.jouer({{ServeurHttpBrut::entetes(200, "application/octet-stream", 100000) + QByteArray(5000, 'x'), 0}},
                       false);
        apps.setServeur(m_contenu.baseUrl());
        const bool ecrit = m_contenu.ecrireCatalogue(
            QStringLiteral(R"([{"code": "xyz", "label": "XYZ", "nom": "Xyzien", "seulement_nt": true, )"
                           R"("db_url": "%BASE%/bibles/bible_xyz.db", "taille_mb": 12.6}, )"
                           R"({"code": "err", "nom": "Errien", "db_url": "%BASE%/bibles/absente.db", "taille_mb": 3}, )"
                           R"({"code": "lent", "nom": "Lentien", "db_url": "%1"}])")
                .arg(m_bloque.url(QStringLiteral("/bible_lent.db")).toString())
                .toUtf8());
        if (!ecrit)
            qFatal("Cannot write the catalogue");
    }

private:
    bool m_horsLigne = false;
    ContenuServi m_contenu;
    ServeurHttpBrut m_bloque;
};

// The settings tab and the side drawer: one reference content server offers one language to
// download ("xyz") and publishes a new app version. The test installation has no WhatsApp
// number, so the contact link cannot open.
class Parametres : public PreparationQuick
{
public:
    void application(AppsQuickTest &apps) override
    {
        PreparationQuick::application(apps);
        if (!m_contenu.demarrer())
            qFatal("The content server did not start: %s", qPrintable(m_contenu.erreurs()));
        apps.setServeur(m_contenu.baseUrl());
        const bool ecrit = m_contenu.ecrireCatalogue(
            QByteArrayLiteral("[{\"code\": \"xyz\", \"label\": \"XYZ\", \"nom\": \"Xyzien\", \"seulement_nt\": true, "
                              "\"db_url\": \"%BASE%/bibles/bible_xyz.db\", \"taille_mb\": 12.6}]"));
        if (!ecrit)
            qFatal("Cannot write the served content");
        ecrireOuArreter(m_contenu.chemin(QStringLiteral("version.json")),
                        "{\"version_app\": \"9.9.9\", \"url_apk\": \"https://example.org/releases/9.9.9\"}");
    }

private:
    ContenuServi m_contenu;
};

// Seen from QML as MailClient: the addresses the test's stand-in opener was given, which
// opens them all (exit status 0) as a mail client would.
class MailClient : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QStringList opened() const { return OuvreurFactice::commun().adresses(); }
    Q_INVOKABLE void clear() { OuvreurFactice::commun().effacer(); }
};

// The share dialog, with the app's theme and services; the mail client is the tests'
// stand-in opener, so nothing outside the test is started.
class PartageDialogue : public PreparationQuick
{
public:
    void application(AppsQuickTest &apps) override
    {
        PreparationQuick::application(apps);
        OuvreurFactice::commun().setStatut(0);
        qmlRegisterSingletonInstance("Sefalu.Test", 1, 0, "MailClient", &m_mail);
    }

    // The module's QML files are found through its qmldir among the resources.
    void moteur(QQmlEngine &engine, AppsQuickTest &apps) override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        apps.attacher(engine);
    }

private:
    MailClient m_mail;
};

} // namespace

std::unique_ptr<PreparationQuick> preparationQuick(QStringView suite, bool horsLigne)
{
    const QStringList francaisAnglais{QStringLiteral("fr"), QStringLiteral("en")};
    // Every app is in French, on 15 January 2025 at 10:00 (AppsQuickTest), on the fixture
    // Bibles unless said otherwise; with no content server unless said otherwise, every
    // synchronisation fails quietly.
    const std::pair<QStringView, std::function<std::unique_ptr<PreparationQuick>()>> suites[] = {
        // The application shell; the desktop layout and the theme's contrast.
        {u"shell", [] { return std::make_unique<PreparationQuick>(); }},
        {u"bureau", [] { return std::make_unique<PreparationQuick>(); }},
        // The challenge screens (no challenge yet: leaderboards come from the store).
        {u"challenges", [] { return std::make_unique<PreparationQuick>(); }},
        // The search screen on the fixture Bible ("lumière" in 41 verses over four books).
        {u"recherche", [] { return std::make_unique<SansStyle>(); }},
        // The reading state, what the screens bind to.
        {u"lecture", [&] { return std::make_unique<SansStyle>(biblesCanoniques(francaisAnglais)); }},
        // The plan screens (no plan yet).
        {u"plans", [&] { return std::make_unique<AvecBibles>(biblesCanoniques(francaisAnglais)); }},
        // The reading screen, with Bassa too; Fulfulde stays listed but without its Bible,
        // which the language button reports.
        {u"lecturescreen",
         [] {
             return std::make_unique<AvecBibles>([](TestEnvironment &env) {
                 biblesCanoniques({QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("bas")},
                                  {QStringLiteral("bbj")})(env);
                 QFile::remove(env.assetFile(QStringLiteral("fub")));
             });
         }},
        {u"accueil", [&] { return std::make_unique<Accueil>(horsLigne); }},
        {u"audio", [] { return std::make_unique<Audio>(); }},
        {u"telechargements", [] { return std::make_unique<Telechargements>(); }},
        {u"langues", [&] { return std::make_unique<Langues>(horsLigne); }},
        {u"parametres", [] { return std::make_unique<Parametres>(); }},
        {u"sharedialog", [] { return std::make_unique<PartageDialogue>(); }},
    };
    for (const auto &[nom, creer] : suites) {
        if (nom == suite)
            return creer();
    }
    return nullptr;
}

#include "PreparationsQuick.moc"
