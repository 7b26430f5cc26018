#pragma once

#include "AdressesLocales.h"
#include "ServeurPartage.h"

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class DatabaseHelper;

// Shares this installation's Bibles and chapter audio with the readers nearby, read-only, in
// the carried-copy layout. The catalogue is generated from what is installed when sharing
// starts and on each `actualiser`; only what it lists can be asked for. Never starts by
// itself; stops when asked and when destroyed. Every start, stop and catalogue runs off the
// calling thread.
class PartageService
{
public:
    PartageService(DatabaseHelper &databases, QString dossierAudio);
    ~PartageService();
    PartageService(const PartageService &) = delete;
    PartageService &operator=(const PartageService &) = delete;

    // Generates the catalogue, then listens on `port` (0: the system chooses) of `adresses`
    // that are local. The port bound; throws StateError (FichierIllisible) when nothing could
    // be listened on.
    QCoro::Task<int> demarrer(int port, QList<QHostAddress> adresses = AdressesLocales::adressesDEcoute());
    QCoro::Task<void> arreter();
    // Generates the catalogue again from what is installed now.
    QCoro::Task<void> actualiser();

    bool actif() const { return m_port > 0; }
    int port() const { return m_port; }
    // "http://HOST:PORT" for each address listened on, the first one for other machines.
    QStringList adresses() const;
    int nombreBibles() const { return m_bibles; }
    ServeurPartage::Statistiques statistiques() const { return m_serveur->statistiques(); }

private:
    QCoro::Task<std::shared_ptr<const ContenuPartage>> generer();

    DatabaseHelper &m_databases;
    QString m_dossierAudio;
    std::shared_ptr<ServeurPartage> m_serveur;
    std::shared_ptr<EmpreintesConnues> m_empreintes;
    int m_port = 0;
    int m_bibles = 0;
};
