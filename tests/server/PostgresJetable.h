#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away PostgreSQL cluster for the tests, from the distribution's binaries: created with
// initdb in a temporary directory, listening only on a Unix socket in that directory (no TCP
// port), with trust authentication for its superuser "postgres". When the tests run as root,
// the cluster runs as the "postgres" system user (the server refuses to run as root). Stopped
// and removed when it goes.
class PostgresJetable
{
public:
    PostgresJetable();
    ~PostgresJetable();

    PostgresJetable(const PostgresJetable &) = delete;
    PostgresJetable &operator=(const PostgresJetable &) = delete;

    // Creates and starts the cluster; false, with erreur() telling why, when it cannot.
    bool demarrer();
    // Stops the cluster at once (connections cut, transactions under way lost), or starts it
    // again on the same data.
    bool arreter();
    bool relancer();
    bool enMarche() const { return m_demarre; }

    // Creates a database; its connection URI.
    bool creerBase(const QString &nom);
    QString uri(const QString &base) const;

    QString erreur() const { return m_erreur; }

    // Where the binaries are: $SEFALU_PG_BINDIR, else the distribution's PostgreSQL 15.
    static QString dossierBinaires();

private:
    bool lancer(const QString &programme, const QStringList &arguments, int delaiMs = 60000);

    QTemporaryDir m_dossier;
    QString m_donnees;
    QString m_socket;
    bool m_demarre = false;
    QString m_erreur;
};
