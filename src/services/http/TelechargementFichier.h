#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class FluxHttp;
class HttpClient;
class QThreadPool;

// One file brought down from the network: the body is streamed to "<final>.tmp" by a
// worker thread of its own, checked against its announced length and by the caller's
// verification, then renamed to the final name. Nothing partial ever carries the final name.
//
// A transfer that breaks (connection lost, peer silent for the stream's inactivity limit,
// body shorter than announced, the program closed mid-way) keeps its temporary file, with
// beside it "<final>.tmp.reprise": the server's validator (a strong ETag, else its
// Last-Modified), the total length and the address. The next download of the same address
// to the same file asks only for the rest ("Range: bytes=N-" with "If-Range"); a server
// that answers 200, or a 206 that does not continue the same file, starts it again from
// zero. Every other failure (a status other than 200/206, a body longer than announced, a
// failed verification, a write or rename error, a cancel) removes both files.
class TelechargementFichier
{
public:
    // `recus` bytes of `total` are in the file (those kept from an earlier attempt count);
    // `total` is 0 when the server announces no length.
    using Progres = std::function<void(qint64 recus, qint64 total)>;
    // Checks the whole temporary file before it is put in place; throws to refuse it.
    using Verification = std::function<QCoro::Task<void>(QString cheminTemporaire)>;

    TelechargementFichier(HttpClient &http, QUrl url, QString cheminFinal);
    ~TelechargementFichier();
    TelechargementFichier(const TelechargementFichier &) = delete;
    TelechargementFichier &operator=(const TelechargementFichier &) = delete;

    void surProgres(Progres progres) { m_progres = std::move(progres); }
    void verifierAvec(Verification verification) { m_verification = std::move(verification); }
    // Without it, a broken transfer leaves nothing behind and the next one starts from zero.
    void reprendreSiInterrompu(bool reprendre) { m_reprise = reprendre; }

    static QString cheminTemporaire(const QString &cheminFinal);
    static QString cheminReprise(const QString &cheminFinal);

    // Runs the download; completes once the file is in place under its final name. Throws a
    // SefaluError whose kind says what went wrong: ServeurRefus (status, with the message
    // "Échec du téléchargement (<status>)", or a body longer than announced),
    // TelechargementInterrompu ("Téléchargement incomplet (<reçus>/<attendus> octets)"),
    // Reseau, DisquePlein, FichierEnLectureSeule, FichierIllisible, Annulee, or the
    // verification's own error. Run once per object.
    QCoro::Task<void> executer();

    // Stops the transfer: `executer` fails as cancelled and removes what it wrote.
    void annuler();

    struct Fichier;

private:
    HttpClient &m_http;
    QUrl m_url;
    QString m_cheminFinal;
    Progres m_progres;
    Verification m_verification;
    bool m_reprise = true;
    bool m_annule = false;
    // The stream while it is read, so that a cancel stops it at once.
    FluxHttp *m_flux = nullptr;
};
