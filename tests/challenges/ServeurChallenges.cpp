/*
 * Accepts loopback connections, gathers each request until it is whole, records it, then sends the
 * scripted answer after its delay and closes. The state of a request in progress lives in dynamic
 * properties of its socket, so connections do not mix. demarrer has to succeed before base is
 * called, because the system picks the port.
 */
#include "ServeurChallenges.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

ServeurChallenges::ServeurChallenges(QObject *parent)
    : QObject(parent)
{
    connect(&m_serveur, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_serveur.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { lire(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool ServeurChallenges::demarrer()
{
    return m_serveur.listen(QHostAddress::LocalHost, 0);
}

QUrl ServeurChallenges::base() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_serveur.serverPort()));
}

QList<QByteArray> ServeurChallenges::chemins() const
{
    QList<QByteArray> liste;
    for (const Requete &requete : m_requetes)
        liste.append(requete.cible.split('?').constFirst());
    return liste;
}

void ServeurChallenges::lire(QTcpSocket *socket)
{
    // One answer per connection: bytes arriving after a request was served are ignored.
    if (socket->property("servie").toBool())
        return;
    const QByteArray recu = socket->property("recu").toByteArray() + socket->readAll();
    socket->setProperty("recu", recu);
    const qsizetype finEntetes = recu.indexOf("\r\n\r\n");
    if (finEntetes < 0)
        return;
    const QByteArray entetes = recu.left(finEntetes);
    qsizetype longueur = 0;
    for (const QByteArray &ligne : entetes.split('\n')) {
        if (ligne.toLower().startsWith("content-length:"))
            longueur = ligne.mid(15).trimmed().toLongLong();
    }
    // TCP may deliver a request in pieces, so nothing is recorded until the headers, the 4 bytes
    // of the blank line and the announced body are there. The next readyRead tries again with the
    // longer buffer.
    if (recu.size() < finEntetes + 4 + longueur)
        return;
    socket->setProperty("servie", true);
    const QList<QByteArray> premiere = entetes.left(entetes.indexOf("\r\n")).split(' ');
    Requete requete{premiere.value(0), premiere.value(1), entetes, recu.mid(finEntetes + 4, longueur)};
    m_requetes.append(requete);
    const QByteArray chemin = requete.cible.split('?').constFirst();
    // The answer is copied now: a repondre made during the delay, or by a slot of requeteRecue,
    // affects later requests only.
    const Reponse reponse = m_reponses.value(chemin, Reponse{404, "{}", 0, "application/json"});
    Q_EMIT requeteRecue();
    // The client may hang up during the delay, and the socket then deletes itself; the guarded
    // pointer turns null and the answer is dropped.
    QPointer<QTcpSocket> cible(socket);
    QTimer::singleShot(reponse.delaiMs, this, [cible, reponse] {
        if (!cible)
            return;
        QByteArray texte = "HTTP/1.1 " + QByteArray::number(reponse.statut) +
            " X\r\nContent-Type: " + reponse.typeContenu +
            "\r\nContent-Length: " + QByteArray::number(reponse.corps.size()) + "\r\nConnection: close\r\n\r\n" +
            reponse.corps;
        cible->write(texte);
        cible->disconnectFromHost();
    });
}
