/*
 * Turns a caught exception into a short text for the reader and a detailed line for the log.
 * messagePourLecteur ties the steps together: it logs the description, reduces the exception to
 * its GenreErreur, then looks up the translated sentence for that kind. The exception's own
 * message therefore goes to the log and does not enter the returned text.
 */
#include "MessageLecteur.h"

#include "DescriptionErreur.h"

#include <QCoreApplication>

GenreErreur genreErreur(const std::exception_ptr &erreur)
{
    try {
        // Rethrowing is how the type behind an exception_ptr is found. The pointer must not be
        // null: std::rethrow_exception requires a real exception.
        std::rethrow_exception(erreur);
    } catch (const SefaluError &e) {
        // Caught by reference, so derived errors such as DatabaseError arrive here whole and the
        // virtual genre() answers for them. An error built without a kind gives Inconnue.
        return e.genre();
    } catch (const std::bad_alloc &) {
        return GenreErreur::Inconnue;
    } catch (...) {
        return GenreErreur::Inconnue;
    }
}

QString messageLecteur(GenreErreur genre)
{
    const char *texte = nullptr;
    // Each GenreErreur value has its case and there is no default, so a compiler that checks enum
    // switches can report a forgotten one. A new kind needs a case here, otherwise texte stays
    // null.
    switch (genre) {
    case GenreErreur::BibleNonInstallee:
        // QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves the literal
        // as it is; the translation happens at the end of the function.
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Cette Bible n'est pas installée sur cet ordinateur.");
        break;
    case GenreErreur::BibleIllisible:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Cette Bible ne peut pas être ouverte. Téléchargez-la à nouveau.");
        break;
    case GenreErreur::BibleEndommagee:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Cette Bible est endommagée. Téléchargez-la à nouveau.");
        break;
    case GenreErreur::FichierIllisible:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Un fichier de Sefalu ne peut pas être lu.");
        break;
    case GenreErreur::Reseau:
        texte = QT_TRANSLATE_NOOP("MessageLecteur",
                                  "Le serveur ne répond pas. Vérifiez votre connexion Internet et réessayez.");
        break;
    case GenreErreur::TelechargementInterrompu:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Le téléchargement a été interrompu. Réessayez.");
        break;
    case GenreErreur::ServeurRefus:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Le serveur n'a pas pu répondre. Réessayez plus tard.");
        break;
    case GenreErreur::DisquePlein:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Espace disque insuffisant.");
        break;
    case GenreErreur::FichierEnLectureSeule:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Un fichier de Sefalu est en lecture seule.");
        break;
    case GenreErreur::CleBiblesIncompatible:
        texte = QT_TRANSLATE_NOOP("MessageLecteur",
                                  "La clé de cette installation ne correspond pas à ses Bibles. "
                                  "Réinstallez Sefalu.");
        break;
    case GenreErreur::Annulee:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Opération annulée.");
        break;
    case GenreErreur::PlanIntrouvable:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Plan introuvable");
        break;
    case GenreErreur::PasUneCopie:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Ce dossier ne contient pas de copie de Sefalu.");
        break;
    case GenreErreur::CopieEndommagee:
        texte = QT_TRANSLATE_NOOP(
            "MessageLecteur", "Cette copie est endommagée ou incomplète : rien n'a été installé depuis ce fichier.");
        break;
    case GenreErreur::CleCopieEtrangere:
        texte = QT_TRANSLATE_NOOP("MessageLecteur",
                                  "Cette Bible a été chiffrée pour une autre installation de Sefalu : elle ne peut "
                                  "pas être installée ici.");
        break;
    case GenreErreur::SauvegardeInutilisable:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Cette sauvegarde est illisible ou endommagée.");
        break;
    case GenreErreur::ExportIllisible:
        texte = QT_TRANSLATE_NOOP("MessageLecteur",
                                  "Ce fichier n'est pas un export de données Sefalu, ou il est endommagé.");
        break;
    case GenreErreur::ExportVersionInconnue:
        texte = QT_TRANSLATE_NOOP("MessageLecteur",
                                  "Ce fichier vient d'une autre version de Sefalu : il ne peut pas être importé.");
        break;
    case GenreErreur::HorsLigneUniquement:
        texte =
            QT_TRANSLATE_NOOP("MessageLecteur", "« Hors ligne uniquement » est activé : aucune connexion n'est faite.");
        break;
    case GenreErreur::Inconnue:
        texte = QT_TRANSLATE_NOOP("MessageLecteur", "Une erreur inattendue s'est produite.");
        break;
    }
    // The context must be the same "MessageLecteur" as in the marked texts, or the lookup misses.
    // With no translation found, Qt returns the French source text.
    return QCoreApplication::translate("MessageLecteur", texte);
}

QString messagePourLecteur(const std::exception_ptr &erreur, const QLoggingCategory &categorie, const char *contexte)
{
    // If warnings are off for this category the line is skipped, but the reader's message is still
    // returned.
    qCWarning(categorie).noquote() << contexte << "failed:" << descriptionErreur(erreur);
    return messageLecteur(genreErreur(erreur));
}
