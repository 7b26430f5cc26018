/*
 * Fills a temporary directory with an encrypted Bible, then serves it.
 */
#include "ContenuServi.h"

#include "FixtureBible.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

bool ContenuServi::demarrer()
{
    if (!m_dossier.isValid() || !QDir(m_dossier.path()).mkpath(QStringLiteral("bibles")))
        return false;
    ecrireBible(QStringLiteral("bible_xyz.db"), TestEnvironment::cle);
    return m_serveur.start(m_dossier.path());
}

bool ContenuServi::ecrireCatalogue(QByteArray json)
{
    // The port is known only once the server runs, so demarrer() must come before this call, or
    // the addresses written would carry port 0.
    json.replace("%BASE%", m_serveur.baseUrl().toString().toUtf8());
    QFile fichier(m_dossier.filePath(QStringLiteral("bibles.json")));
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return fichier.write(json) == json.size();
}

void ContenuServi::ecrireBible(const QString &nom, const QByteArray &cle)
{
    FixtureBible::ecrire(m_dossier.filePath(QStringLiteral("bibles/") + nom), cle);
}
