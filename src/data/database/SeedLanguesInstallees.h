#pragma once

#include <QList>
#include <QString>

// A Bible language that ships with the application, as recorded in langues_installees
// when the application database is created (and when an old one gains the table).
struct LangueInstalleeSeed
{
    QString code;
    QString nom;
    QString label;
    bool seulementNt = false;
};

// The built-in languages, in the order of AppConstants::languesEmbarquees.
const QList<LangueInstalleeSeed> &seedLanguesInstallees();
