#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A Bible language that ships with the application: the one table of their names.
struct LangueEmbarquee
{
    QString code;
    // As recorded in langues_installees when the application database is created.
    QString nom;
    // The short label of the reading screen's title bar and the language lists.
    QString label;
    // The name the side drawer gives it.
    QString nomTiroir;
    bool seulementNt = false;
};

// The shipped languages, in the order of the seed of installed languages.
const QList<LangueEmbarquee> &languesEmbarquees();

// The shipped language with this code, or null.
const LangueEmbarquee *langueEmbarquee(QStringView code);
