#pragma once

#include "core/utils/Horloge.h"
#include "data/models/Favori.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class DatabaseHelper;

// The reader's favorite verses in the application database, newest first. A verse is
// named by language, book abbreviation, chapter and verse, bound in that order.
// Statements run on the database's thread; errors reach the caller.
class FavoriRepository
{
public:
    // `horloge` dates the additions.
    explicit FavoriRepository(DatabaseHelper &databases, const Horloge &horloge = Horloge::systeme());

    QCoro::Task<bool> estFavori(QString langue, QString livreAbreviation, int chapitre, int verset);
    // Keeping a verse that is already a favorite in that language replaces its row: the new
    // text, book name and date, a new id, and the verse at the top of the list.
    QCoro::Task<> ajouterFavori(QString langue, QString livreAbreviation, QString livreNom, int chapitre, int verset,
                                QString texte);
    // Removing a verse or an id that is not stored is no error.
    QCoro::Task<> retirerFavori(QString langue, QString livreAbreviation, int chapitre, int verset);
    QCoro::Task<> retirerFavoriParId(int id);
    QCoro::Task<QList<Favori>> getFavoris();

    // Local date and time without zone designator, with milliseconds: texts that sort in time order.
    static QString horodatage(const QDateTime &instant);

private:
    DatabaseHelper &m_databases;
    const Horloge &m_horloge;
};
