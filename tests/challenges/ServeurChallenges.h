#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A scripted content server on 127.0.0.1 for the challenge API: each path (without its
// query) answers with the status, body and delay it was given, or 404. Records every
// request in order of arrival.
class ServeurChallenges : public QObject
{
    Q_OBJECT

public:
    struct Reponse
    {
        int statut = 200;
        QByteArray corps = "{}";
        int delaiMs = 0;
        QByteArray typeContenu = "application/json";
    };
    struct Requete
    {
        QByteArray methode;
        QByteArray cible; // path and query as sent
        QByteArray entetes;
        QByteArray corps;
    };

    explicit ServeurChallenges(QObject *parent = nullptr);
    bool demarrer();
    QUrl base() const;
    void repondre(const QByteArray &chemin, Reponse reponse) { m_reponses.insert(chemin, std::move(reponse)); }
    const QList<Requete> &requetes() const { return m_requetes; }
    // The paths of the requests received so far, in order.
    QList<QByteArray> chemins() const;

Q_SIGNALS:
    void requeteRecue();

private:
    void lire(QTcpSocket *socket);

    QTcpServer m_serveur;
    QHash<QByteArray, Reponse> m_reponses;
    QList<Requete> m_requetes;
};
