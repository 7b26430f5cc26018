#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

#include <memory>
#include <optional>

class QTcpSocket;

// A small HTTP peer on 127.0.0.1 that plays a fixed script to every connection, for the
// faults the reference server never makes: a body shorter than its Content-Length, no
// Content-Length, a response that trickles or never comes. It records each request.
class ServeurHttpBrut : public QObject
{
    Q_OBJECT

public:
    // Bytes sent `delaiMs` after the previous step (or after the request arrived).
    struct Etape
    {
        QByteArray octets;
        int delaiMs = 0;
    };

    explicit ServeurHttpBrut(QObject *parent = nullptr);

    bool demarrer();
    QUrl url(const QString &chemin) const;

    // The script of every later connection; the connection is closed after the last step
    // when `fermer` is true, else kept open (a response that never ends).
    void jouer(QList<Etape> etapes, bool fermer = true);
    // One script per later connection, in order; the last one plays for any further one.
    void jouerSuite(QList<QList<Etape>> scripts);

    // Requests received so far, each whole (request line, headers, body).
    const QList<QByteArray> &requetes() const { return m_requetes; }

    // Status line and headers, then the body; a Content-Length is sent when `longueur` is given.
    static QByteArray entetes(int statut, const QByteArray &typeContenu, std::optional<qint64> longueur,
                              const QList<QByteArray> &autres = {});

    // `debut` followed by `remplissage` up to `taille` bytes: a JSON document padded with
    // spaces, a picture with trailing bytes, still valid, of exactly the size wanted.
    static QByteArray rembourre(QByteArray debut, qint64 taille, char remplissage = ' ');

Q_SIGNALS:
    void requeteRecue();

private:
    void nouvelleConnexion();
    void lire(QTcpSocket *socket);
    void etapeSuivante(QPointer<QTcpSocket> socket, std::shared_ptr<const QList<Etape>> etapes, int index);

    QTcpServer m_serveur;
    QList<Etape> m_etapes;
    QList<QList<Etape>> m_suite;
    bool m_fermer = true;
    QList<QByteArray> m_requetes;
};
