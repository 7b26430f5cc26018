#pragma once

#include "services/copies/CatalogueCopie.h"
#include "services/copies/CopieFichier.h"
#include "services/copies/InstallationCopie.h"
#include "services/http/HttpClient.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class DatabaseHelper;
class QNetworkAccessManager;

// Another reader's Sefalu sharing on the local network, read as a carried copy: its
// catalogues and then each file are brought into a reception folder of this installation
// (sizes bounded by the catalogue, digests checked, resumed after a break), and installed from
// there by InstallationCopie with every check a folder gets. A stranger: nothing it sends is
// trusted before those checks, no redirect is followed, it is used for nothing else, and a
// Bible it offers never replaces one shipped with the program.
class SourceProche
{
public:
    // `adresse`: "http://HOST:PORT" of a local host (AdressesLocales::adresseSource).
    // `reception`: a folder of this installation for what is received and not yet installed.
    SourceProche(QNetworkAccessManager &reseau, QUrl adresse, QString reception, DatabaseHelper &databases,
                 QString dossierAudio);

    const QString &dossierReception() const { return m_reception; }

    // The source's catalogue (Bibles, and the audio of those languages), as CatalogueCopie::lire
    // reads a folder. Throws NetworkError when the source does not answer, StateError as
    // CatalogueCopie::lire (PasUneCopie, CopieEndommagee).
    QCoro::Task<CatalogueCopie> lire();

    // As InstallationCopie::installerBible; false, with nothing received, for a Bible already
    // installed or shipped with the program.
    QCoro::Task<bool> installerBible(CatalogueCopie catalogue, QString code, std::function<void(qint64)> avance = {},
                                     Annulation annulation = {});
    // As InstallationCopie::installerAudio; chapters already here with the same digest are
    // not asked for.
    QCoro::Task<int> installerAudio(CatalogueCopie catalogue, QString code, QStringList livres = {},
                                    std::function<void(qint64)> avance = {}, Annulation annulation = {});

private:
    // Brings `relatif` into the reception folder, checked against `attendue`.
    QCoro::Task<void> recevoir(QString relatif, EmpreinteFichier attendue, std::function<void(qint64)> avance,
                               Annulation annulation);
    // The body of a catalogue: empty for 404, throws for any other failure.
    QCoro::Task<QByteArray> document(QString chemin);

    HttpClient m_http;
    QString m_reception;
    DatabaseHelper &m_databases;
    QString m_dossierAudio;
    InstallationCopie m_installation;
};
