#pragma once

#include "core/utils/Horloge.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

class DatabaseHelper;

// The reader's highlights, one colour key per verse and Bible language, in the
// application database. Statements run on the database's thread; errors reach the caller.
class SurlignageRepository
{
public:
    explicit SurlignageRepository(DatabaseHelper &databases, const Horloge &horloge = Horloge::systeme());

    // Verse number to colour key, for one chapter read in one language.
    QCoro::Task<QMap<int, QString>> getSurlignagesPourChapitre(QString langue, QString livreAbreviation, int chapitre);
    // Adds the verse's highlight or replaces its colour, dated now (date_maj, UTC).
    QCoro::Task<> definirSurlignage(QString langue, QString livreAbreviation, int chapitre, int verset,
                                    QString couleur);
    // Removing a highlight that does not exist is no error.
    QCoro::Task<> supprimerSurlignage(QString langue, QString livreAbreviation, int chapitre, int verset);

private:
    DatabaseHelper &m_databases;
    const Horloge &m_horloge;
};
