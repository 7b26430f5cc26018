#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

// The built reference content server, run as a child process on a free loopback port over a
// content directory, for the download figures.
class ServeurContenu
{
public:
    ServeurContenu() = default;
    ~ServeurContenu();
    ServeurContenu(const ServeurContenu &) = delete;
    ServeurContenu &operator=(const ServeurContenu &) = delete;

    // Starts `programme` on `dossier` and waits for the address it prints. Throws StateError
    // when it does not start or print it within 10 seconds.
    void demarrer(const QString &programme, const QString &dossier);
    QUrl adresse() const { return m_adresse; }

private:
    // Challenge state of this run only: the figures never touch a reader's state.
    QTemporaryDir m_etat;
    QProcess m_processus;
    QUrl m_adresse;
};
