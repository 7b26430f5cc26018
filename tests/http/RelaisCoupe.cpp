/*
 * Forwards bytes both ways between each accepted client and a socket of its own to the target
 * port, all on loopback. The armed byte count is taken by the next connection accepted, so it has
 * to be set before that connection arrives, and demarrer must succeed before url can name a real
 * port.
 */
#include "RelaisCoupe.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>

RelaisCoupe::RelaisCoupe(quint16 portCible, QObject *parent)
    : QObject(parent),
      m_portCible(portCible)
{
    connect(&m_serveur, &QTcpServer::newConnection, this, &RelaisCoupe::nouvelleConnexion);
}

bool RelaisCoupe::demarrer()
{
    return m_serveur.listen(QHostAddress::LocalHost, 0);
}

QUrl RelaisCoupe::url(const QString &chemin) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_serveur.serverPort()).arg(chemin));
}

void RelaisCoupe::nouvelleConnexion()
{
    while (QTcpSocket *client = m_serveur.nextPendingConnection()) {
        client->setParent(this);
        auto *cible = new QTcpSocket(client);
        // Taking the count puts -1 back, so later connections pass whole. From here restant is -1
        // for no cut, zero or more for the body bytes still allowed, and -2 once cut, when late
        // bytes are dropped.
        const qint64 coupure = std::exchange(m_coupure, -1);
        auto restant = std::make_shared<qint64>(coupure);
        const QPointer<QTcpSocket> gardeClient(client);
        connect(client, &QTcpSocket::readyRead, cible, [client, cible] { cible->write(client->readAll()); });
        connect(cible, &QTcpSocket::connected, cible, [client, cible] { cible->write(client->readAll()); });
        // The answer's headers pass whole; then `restant` body bytes, and the cut.
        auto entetesVus = std::make_shared<QByteArray>();
        connect(cible, &QTcpSocket::readyRead, client, [this, client, cible, restant, entetesVus] {
            QByteArray octets = cible->readAll();
            if (*restant == -1) {
                client->write(octets);
                return;
            }
            if (*restant < -1)
                return;
            if (!entetesVus->contains("\r\n\r\n")) {
                *entetesVus += octets;
                const qsizetype fin = entetesVus->indexOf("\r\n\r\n");
                if (fin < 0) {
                    client->write(octets);
                    return;
                }
                // Earlier reads have already been passed on. With 60 bytes sent, a read of 80 and
                // the blank line at 96, entetes is 96 + 4 - 60 = 40, which leaves 40 body bytes.
                const qsizetype dejaEcrits = entetesVus->size() - octets.size();
                const qsizetype entetes = fin + 4 - dejaEcrits;
                client->write(octets.left(entetes));
                octets = octets.mid(entetes);
            }
            const qint64 passe = std::min<qint64>(*restant, octets.size());
            client->write(octets.left(passe));
            *restant -= passe;
            // A count of 0 cuts as soon as the headers end; a body shorter than the count never
            // gets here, and coupe stays silent.
            if (*restant == 0) {
                *restant = -2;
                cible->abort();
                client->flush();
                client->disconnectFromHost();
                Q_EMIT coupe();
            }
        });
        connect(cible, &QTcpSocket::disconnected, client, [gardeClient] {
            if (gardeClient)
                gardeClient->disconnectFromHost();
        });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        cible->connectToHost(QHostAddress::LocalHost, m_portCible);
    }
}
