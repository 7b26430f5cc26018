#pragma once

#include "ContentServerProcess.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A throw-away content directory served by the real content server: the fixture Bible as
// "bibles/bible_xyz.db" (encrypted with the test key) and a catalogue the test writes.
class ContenuServi
{
public:
    // Writes the fixture Bible and starts the server; false (see erreurs()) when it cannot.
    bool demarrer();
    QString erreurs() { return m_serveur.errors(); }

    // Writes `bibles.json`; "%BASE%" in it becomes the server's address.
    bool ecrireCatalogue(QByteArray json);
    // Writes the fixture Bible under another name, encrypted with `cle`.
    void ecrireBible(const QString &nom, const QByteArray &cle);

    QString chemin(const QString &relatif) const { return m_dossier.filePath(relatif); }
    QUrl baseUrl() const { return m_serveur.baseUrl(); }
    QUrl url(const QString &chemin) const { return m_serveur.url(chemin); }
    ContentServerProcess &serveur() { return m_serveur; }

private:
    QTemporaryDir m_dossier;
    ContentServerProcess m_serveur;
};
