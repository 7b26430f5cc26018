/*
 * Turns a caught exception into a message on stderr and an exit status, rethrowing it to learn its
 * type.
 */
#include "EchecCli.h"

#include "core/errors/MessageLecteur.h"
#include "core/errors/SefaluError.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstdio>

Q_LOGGING_CATEGORY(lcCli, "sefalu.cli")

int signalerEchec(const std::exception_ptr &erreur, const QString &commande)
{
    int statut = 1;
    try {
        std::rethrow_exception(erreur);
    } catch (const InvalidInputError &refus) {
        // Set before genre is looked at, so a refusal of a known genre also exits with 2, though
        // its text then comes from messagePourLecteur.
        statut = 2;
        // Written for the tool's user already (usage, a malformed argument).
        if (refus.genre() == GenreErreur::Inconnue) {
            std::fprintf(stderr, "sefalu-cli: %s\n", refus.what());
            return statut;
        }
    } catch (...) {}
    // The tool speaks English, as its usage does.
    QTranslator anglais;
    // Must be installed before messagePourLecteur builds its text, or the wording would not come
    // from it.
    if (anglais.load(QStringLiteral("sefalu_en"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&anglais);
    const QByteArray contexte = (commande.isEmpty() ? QStringLiteral("sefalu-cli") : commande).toUtf8();
    const QString message = messagePourLecteur(erreur, lcCli(), contexte.constData());
    std::fprintf(stderr, "sefalu-cli: %s\n", message.toUtf8().constData());
    QCoreApplication::removeTranslator(&anglais);
    return statut;
}
