/*
 * Holds one status with its message and announces both through a single signal. Every setter ends
 * in `set`, which drops calls that change nothing; the retry belongs to the owner's callback.
 */
#include "EtatChargement.h"

#include "core/errors/MessageLecteur.h"

EtatChargement::EtatChargement(std::function<void()> reessayer, QObject *parent)
    : QObject(parent),
      m_reessayer(std::move(reessayer))
{}

void EtatChargement::setChargement()
{
    set(Statut::Chargement, {});
}

void EtatChargement::setPret()
{
    set(Statut::Pret, {});
}

void EtatChargement::setVide(const QString &message)
{
    set(Statut::Vide, message);
}

void EtatChargement::setEchec(const QString &message)
{
    set(Statut::Echec, message);
}

void EtatChargement::setEchec(const std::exception_ptr &erreur, const QLoggingCategory &categorie, const char *contexte)
{
    setEchec(messagePourLecteur(erreur, categorie, contexte));
}

void EtatChargement::reessayer()
{
    // Calling an empty `std::function` would throw.
    if (m_reessayer)
        m_reessayer();
}

void EtatChargement::set(Statut statut, const QString &message)
{
    if (statut == m_statut && message == m_message)
        return;
    // Both fields are stored before the signal, so no handler sees a new status with an old
    // message.
    m_statut = statut;
    m_message = message;
    Q_EMIT changed();
}
