#pragma once

#include <QObject>
#include <QTcpServer>
#include <QUrl>

// A loopback relay in front of another local server that can cut one answer short: the
// next connection is closed once its headers and `octets` bytes of its body have gone through, as when
// the network drops mid-download. Every other connection is relayed whole.
class RelaisCoupe : public QObject
{
    Q_OBJECT

public:
    explicit RelaisCoupe(quint16 portCible, QObject *parent = nullptr);

    bool demarrer();
    QUrl url(const QString &chemin) const;
    // The next connection's answer stops after its headers and `octets` bytes of its body.
    void couperProchaineApres(qint64 octets) { m_coupure = octets; }

Q_SIGNALS:
    void coupe();

private:
    void nouvelleConnexion();

    QTcpServer m_serveur;
    quint16 m_portCible = 0;
    qint64 m_coupure = -1;
};
