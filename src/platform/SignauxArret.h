#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (the session ending, a service manager stopping us) and SIGINT (Ctrl+C in a
// terminal) become an ordinary request to quit, answered on the event loop: the window's
// place is stored and every database thread is joined, as when the reader quits. The
// handler itself only writes one byte to a pipe, the one thing a signal handler may safely
// do here; a second signal while quitting is under way ends the process at once.
//
// One instance at a time; where these signals do not exist it never emits.
class SignauxArret : public QObject
{
    Q_OBJECT

public:
    explicit SignauxArret(QObject *parent = nullptr);
    ~SignauxArret() override;

Q_SIGNALS:
    // `numero` is the number of the signal received.
    void arretDemande(int numero);

private:
    void lire();

    QSocketNotifier *m_notificateur = nullptr;
};
