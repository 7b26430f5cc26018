#include "AdaptateurRacineMpris.h"

#include "CommandesMedia.h"
#include "core/utils/Logging.h"

AdaptateurRacineMpris::AdaptateurRacineMpris(QObject *objet, CommandesMedia &commandes, QString desktopEntry,
                                             QString identite)
    : QDBusAbstractAdaptor(objet),
      m_commandes(commandes),
      m_desktopEntry(std::move(desktopEntry)),
      m_identite(std::move(identite))
{}

void AdaptateurRacineMpris::Raise()
{
    qCDebug(lcMedia) << "Raise";
    m_commandes.afficherFenetre();
}

void AdaptateurRacineMpris::Quit()
{
    // CanQuit is false: callers are told not to ask, and asking does nothing.
    qCDebug(lcMedia) << "Quit ignored";
}
