#pragma once

#include <QStringList>
#include <QTemporaryDir>

// A stand-in for the desktop's opener: an "xdg-open" first in PATH that writes down each
// address it is given and exits with the status chosen (3, "no method available", at first),
// so that a test starts no browser, mail client or PDF reader of the machine.
class OuvreurFactice
{
public:
    // The one of the test process, put first in PATH on first use.
    static OuvreurFactice &commun();

    void setStatut(int statut);
    // The addresses received so far, in order.
    QStringList adresses() const;
    void effacer();

private:
    OuvreurFactice();
    QString journal() const { return m_dossier.filePath(QStringLiteral("adresses")); }

    QTemporaryDir m_dossier;
};
