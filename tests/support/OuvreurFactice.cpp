/*
 * Writes a shell script named xdg-open into a temporary directory and puts that directory first in
 * the PATH of this process and of those it starts. The script and the class share two files there:
 * the script appends its first argument to one, and reads its exit status from the other on each
 * run, so setStatut() takes effect at the next call.
 */
#include "OuvreurFactice.h"

#include <QFile>

OuvreurFactice &OuvreurFactice::commun()
{
    static OuvreurFactice ouvreur;
    return ouvreur;
}

OuvreurFactice::OuvreurFactice()
{
    if (!m_dossier.isValid())
        qFatal("No directory for the stand-in opener");
    // Written before the script can be found, since the script needs this file to exit with a
    // valid status.
    setStatut(3);
    QFile script(m_dossier.filePath(QStringLiteral("xdg-open")));
    if (!script.open(QIODevice::WriteOnly))
        qFatal("No stand-in opener");
    const QByteArray dossier = QFile::encodeName(m_dossier.path());
    script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + dossier + "/adresses'\nexit \"$(cat '" + dossier +
                 "/statut')\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", dossier + ':' + qgetenv("PATH"));
}

void OuvreurFactice::setStatut(int statut)
{
    QFile fichier(m_dossier.filePath(QStringLiteral("statut")));
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(QByteArray::number(statut)) <= 0)
        qFatal("The stand-in opener's status was not written");
}

QStringList OuvreurFactice::adresses() const
{
    QFile fichier(journal());
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(fichier.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void OuvreurFactice::effacer()
{
    QFile::remove(journal());
}
