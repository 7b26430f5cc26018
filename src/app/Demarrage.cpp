#include "Demarrage.h"

#include "core/utils/Logging.h"

#include "app/ErreurInstallation.h"
#include "app/GeometrieFenetre.h"
#include "app/SefaluApp.h"
#include "core/config/AppPaths.h"
#include "core/config/InstallationSettings.h"
#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "core/utils/TacheDetachee.h"
#include "data/database/Database.h"
#include "data/database/SqlCipherEngine.h"
#include "platform/IncomingLinks.h"
#include "platform/SignauxArret.h"
#include "platform/SingleInstance.h"
#include "platform/audio/MoteurMpv.h"
#include "providers/AudioProvider.h"
#include "services/notifications/NotificationService.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>

#include <cstdio>
#include <optional>

namespace {
struct Options
{
    QString dossierDonnees;
    QString fichierInstallation;
    QStringList positionnels;
};

Options lireLigneDeCommande(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sefalu, an offline Bible reader."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep the reader's data in DIR (default: SEFALU_DATA_DIR, "
                                                    "else the per-user data directory)."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption config(
        QStringLiteral("config"),
        QStringLiteral("Read the installation settings from FILE alone (default: "
                       "SEFALU_CONFIG, else %1 over the first of %2).")
            .arg(InstallationSettings::defaultPath(), InstallationSettings::systemPaths().join(QStringLiteral(", "))),
        QStringLiteral("FILE"));
    parser.addOption(dataDir);
    parser.addOption(config);
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("A challenge link to open."),
                                 QStringLiteral("[link]"));
    parser.process(app); // prints and exits on --help, --version and bad options

    Options options;
    options.dossierDonnees = parser.value(dataDir);
    options.fichierInstallation = parser.value(config);
    options.positionnels = parser.positionalArguments();
    return options;
}

// --help and --version are answered without a display: before the interface toolkit, with no
// window and nothing else started.
bool demandeSansFenetre(int argc, char *argv[])
{
    static const QStringList options{QStringLiteral("-h"), QStringLiteral("--help"),
                                     QStringLiteral("-?"), QStringLiteral("--help-all"),
                                     QStringLiteral("-v"), QStringLiteral("--version")};
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--"))
            return false;
        if (options.contains(argument))
            return true;
    }
    return false;
}

void nommerApplication()
{
    QCoreApplication::setApplicationName(AppConstants::nomApplication);
    QCoreApplication::setApplicationVersion(QStringLiteral(SEFALU_VERSION));
}
} // namespace

namespace Demarrage {
int executer(int argc, char *argv[], const std::function<void(QQuickWindow &)> &fenetrePrete)
{
    if (demandeSansFenetre(argc, argv)) {
        QCoreApplication console(argc, argv);
        nommerApplication();
        lireLigneDeCommande(console); // prints the help or the version and exits
        return 0;
    }

    // 1. The interface toolkit, so that platform services answer from here on.
    QGuiApplication app(argc, argv);
    nommerApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sefalu.Sefalu"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    const Options options = lireLigneDeCommande(app);

    // One running Sefalu per user and data directory: a second launch hands its link over
    // and leaves. A test or portable copy with a data directory of its own runs beside it.
    const QString dossierPropre =
        options.dossierDonnees.isEmpty() ? qEnvironmentVariable("SEFALU_DATA_DIR") : options.dossierDonnees;
    SingleInstance instance(dossierPropre.isEmpty()
                                ? QStringLiteral("sefalu")
                                : QStringLiteral("sefalu-%1").arg(qHash(QDir(dossierPropre).absolutePath()), 0, 16));
    if (!instance.tryBecomePrimary()) {
        const auto lien = IncomingLinks::findLink(options.positionnels);
        return instance.sendToPrimary(lien ? lien->url.toString() : QString()) ? 0 : 1;
    }

    // The session ending (SIGTERM) or Ctrl+C ends the run the way quitting does, through
    // the event loop, so that what quitting stores and joins is stored and joined.
    SignauxArret signaux;
    QObject::connect(&signaux, &SignauxArret::arretDemande, &app, [](int numero) {
        qCDebug(lcApp) << "Signal" << numero << "received: quitting";
        QCoreApplication::quit();
    });

    std::optional<InstallationSettings> installation;
    try {
        installation = InstallationSettings::loadFor(options.fichierInstallation);
    } catch (const InstallationSettingsError &erreur) {
        return ErreurInstallation::signaler(erreur, AppPaths::resolve(options.dossierDonnees));
    }

    // 2. The SQLCipher engine, proven to work before any database opens. Every later
    // open goes through the same engine (our connection wrapper links no other). The proof
    // runs on a worker while the QML engine is made, and is waited for before the window
    // (the first thing that may open a database) is built.
    QFuture<std::optional<QString>> verificationSqlCipher = QtConcurrent::run([]() -> std::optional<QString> {
        try {
            qCDebug(lcApp) << "SQLCipher" << SqlCipherEngine::verifier();
            return std::nullopt;
        } catch (const SefaluError &erreur) {
            return QString::fromUtf8(erreur.what());
        }
    });

    // 3. The audio back-end: the process is made ready for it here; the library itself (with
    // some 200 libraries of its own, 40 MiB resident) is loaded on a worker thread when the
    // reader first asks for audio, the player showing it is busy meanwhile.
    MoteurMpv::preparerProcessus();

    // 4. The root, then the main window.
    SefaluApp sefalu(AppPaths::resolve(options.dossierDonnees), std::move(*installation));
    QQmlApplicationEngine engine;
    if (const std::optional<QString> erreur = verificationSqlCipher.result()) {
        std::fprintf(stderr, "Sefalu cannot start: the SQLCipher engine is not usable: %s\n", qPrintable(*erreur));
        return 1;
    }
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    sefalu.demarrer(engine);
    auto *fenetre =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!fenetre) {
        std::fprintf(stderr, "Sefalu cannot start: the main window could not be built\n");
        return 1;
    }
    // Back to the size and place the reader left it at.
    GeometrieFenetre geometrie(*fenetre, sefalu.preferences());
    geometrie.restaurer();
    // Not show(): on a desktop it would drop a restored maximised state.
    fenetre->setVisible(true);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &geometrie, &GeometrieFenetre::enregistrer);
    if (fenetrePrete)
        fenetrePrete(*fenetre);
    // The reminder the reader set keeps its in-app timer; the notification service is reached
    // once the window is up, never on the first frame's path.
    QObject::connect(
        fenetre, &QQuickWindow::frameSwapped, &sefalu,
        [&sefalu, fenetre] {
            // The desktop entry's icon (the installed theme's, else our own copy): drawn once
            // the window is up, off the first frame's path.
            fenetre->setIcon(QIcon::fromTheme(QStringLiteral("org.sefalu.Sefalu"),
                                              QIcon(QStringLiteral(":/sefalu/icons/org.sefalu.Sefalu.svg"))));
            // Kept from now on, and the last chapter read opens again once the books are in.
            sefalu.derniereLecture();
            detacher(sefalu.notificationService().init());
            sefalu.publierControlesMedia();
            qCDebug(lcApp) << "Main window shown";
        },
        Qt::SingleShotConnection);

    IncomingLinks liens;
    liens.setLaunchLink(IncomingLinks::findLink(options.positionnels));
    liens.listenTo(instance);
    sefalu.ecouterLiensEntrants(liens);
    const auto auPremierPlan = [fenetre] {
        fenetre->show();
        fenetre->raise();
        fenetre->requestActivate();
    };
    QObject::connect(&instance, &SingleInstance::activationRequested, fenetre, auPremierPlan);
    QObject::connect(&sefalu.audioProvider(), &AudioProvider::fenetreDemandee, fenetre, auPremierPlan);

    const int code = QGuiApplication::exec();
    // Work still under way on worker threads (a Bible being opened, the audio library being
    // loaded) ends before the program unloads the libraries that work runs in.
    Database::waitForAllWork();
    QThreadPool::globalInstance()->waitForDone();
    return code;
}
} // namespace Demarrage
