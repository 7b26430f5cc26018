/*
 * Answers HTTP requests on loopback with scripted raw bytes, written step by step after set
 * delays, so that a test controls the exact content and timing of a response. A script is set with
 * jouer or jouerSuite, lire gathers a request until it is complete, and etapeSuivante then plays
 * the script on that socket. Each connection gets one answer.
 */
#include "ServeurHttpBrut.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

ServeurHttpBrut::ServeurHttpBrut(QObject *parent)
    : QObject(parent)
{
    connect(&m_serveur, &QTcpServer::newConnection, this, &ServeurHttpBrut::nouvelleConnexion);
}

bool ServeurHttpBrut::demarrer()
{
    return m_serveur.listen(QHostAddress::LocalHost, 0);
}

QUrl ServeurHttpBrut::url(const QString &chemin) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_serveur.serverPort()).arg(chemin));
}

void ServeurHttpBrut::jouer(QList<Etape> etapes, bool fermer)
{
    m_etapes = std::move(etapes);
    m_suite.clear();
    m_fermer = fermer;
}

// Each answered request moves on to the next script, and the last one repeats: with A, B and C, a
// fourth request gets C again.
void ServeurHttpBrut::jouerSuite(QList<QList<Etape>> scripts)
{
    Q_ASSERT(!scripts.isEmpty());
    m_etapes = scripts.takeFirst();
    m_suite = std::move(scripts);
    m_fermer = true;
}

QByteArray ServeurHttpBrut::entetes(int statut, const QByteArray &typeContenu, std::optional<qint64> longueur,
                                    const QList<QByteArray> &autres)
{
    QByteArray texte = "HTTP/1.1 " + QByteArray::number(statut) + (statut == 200 ? " OK" : " Error") + "\r\n";
    if (!typeContenu.isEmpty())
        texte += "Content-Type: " + typeContenu + "\r\n";
    // An absent length leaves the header out, while 0 still writes it. The value is not checked
    // against the body the steps send.
    if (longueur)
        texte += "Content-Length: " + QByteArray::number(*longueur) + "\r\n";
    for (const QByteArray &entete : autres)
        texte += entete + "\r\n";
    texte += "Connection: close\r\n\r\n";
    return texte;
}

QByteArray ServeurHttpBrut::rembourre(QByteArray debut, qint64 taille, char remplissage)
{
    // A longer debut would be truncated by the resize. "abc" with a size of 5 and 'x' gives
    // "abcxx".
    Q_ASSERT(debut.size() <= taille);
    debut.resize(taille, remplissage);
    return debut;
}

void ServeurHttpBrut::nouvelleConnexion()
{
    while (QTcpSocket *socket = m_serveur.nextPendingConnection()) {
        socket->setParent(this);
        socket->setProperty("requete", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { lire(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void ServeurHttpBrut::lire(QTcpSocket *socket)
{
    QByteArray requete = socket->property("requete").toByteArray() + socket->readAll();
    socket->setProperty("requete", requete);
    const qsizetype finEntetes = requete.indexOf("\r\n\r\n");
    if (finEntetes < 0 || socket->property("servie").toBool())
        return;
    qsizetype longueurCorps = 0;
    for (const QByteArray &ligne : requete.left(finEntetes).split('\n')) {
        if (ligne.toLower().startsWith("content-length:"))
            longueurCorps = ligne.mid(15).trimmed().toLongLong();
    }
    // A request may come in several reads. With the blank line at 80 and a declared body of 20,
    // nothing is answered before 104 bytes; without Content-Length the headers are enough.
    if (requete.size() < finEntetes + 4 + longueurCorps)
        return;
    socket->setProperty("servie", true);
    m_requetes.append(requete);
    Q_EMIT requeteRecue();
    // This answer keeps its own copy, so a script set while it plays only affects later requests.
    // The copy follows the signal, so a directly connected slot can still choose this answer.
    auto etapes = std::make_shared<const QList<Etape>>(m_etapes);
    if (!m_suite.isEmpty())
        m_etapes = m_suite.takeFirst();
    etapeSuivante(socket, std::move(etapes), 0);
}

void ServeurHttpBrut::etapeSuivante(QPointer<QTcpSocket> socket, std::shared_ptr<const QList<Etape>> etapes, int index)
{
    if (!socket)
        return;
    if (index >= etapes->size()) {
        // Without m_fermer the connection stays open after the last step, and the client goes on
        // waiting.
        if (m_fermer) {
            socket->flush();
            socket->disconnectFromHost();
        }
        return;
    }
    const Etape etape = etapes->at(index);
    QTimer::singleShot(etape.delaiMs, this, [this, socket, etapes, index, etape] {
        // The client may have left during the delay, and its socket been deleted.
        if (!socket)
            return;
        socket->write(etape.octets);
        etapeSuivante(socket, etapes, index + 1);
    });
}
