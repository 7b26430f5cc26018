/*
 * Swaps the application's translators as a set: the old ones are removed first, then up to three
 * catalogues are loaded and installed. Qt stores only pointers to them, so `m_traducteurs` owns
 * each one for as long as it is installed.
 */
#include "AppLocalizations.h"

#include "core/utils/Logging.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

AppLocalizations::~AppLocalizations()
{
    retirerTout();
}

void AppLocalizations::appliquer(Langue langue)
{
    retirerTout();
    const QString code = ::codeLangue(langue);
    // Any language other than `en` gets the French locale.
    QLocale::setDefault(QLocale(langue == Langue::en ? QLocale::English : QLocale::French));

    installer(QStringLiteral("sefalu_") + code, QStringLiteral(":/i18n"));
    const QString dossierQt = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    installer(QStringLiteral("qtbase_") + code, dossierQt);
    installer(QStringLiteral("qtdeclarative_") + code, dossierQt);
}

void AppLocalizations::installer(const QString &fichier, const QString &dossier)
{
    auto traducteur = std::make_unique<QTranslator>();
    // A missing catalogue is logged and skipped; the others still load, and its texts stay
    // untranslated.
    if (!traducteur->load(fichier, dossier)) {
        qCWarning(lcLocalizations) << "No translation catalogue" << fichier << "in" << dossier;
        return;
    }
    QCoreApplication::installTranslator(traducteur.get());
    m_traducteurs.push_back(std::move(traducteur));
}

void AppLocalizations::retirerTout()
{
    // Without an application (after it is gone) there is nothing to remove them from.
    if (!QCoreApplication::instance()) {
        m_traducteurs.clear();
        return;
    }
    // Uninstall before clearing, since clearing destroys the translators.
    for (const auto &traducteur : m_traducteurs)
        QCoreApplication::removeTranslator(traducteur.get());
    m_traducteurs.clear();
}
