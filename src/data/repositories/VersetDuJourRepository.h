#pragma once

#include "BibleRepository.h"
#include "core/utils/Horloge.h"
#include "data/models/VersetDuJour.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <optional>

class DatabaseHelper;

// The verse of the day: the rotation of the application database names the verse (the
// same for every reader on a given day), the Bible of the language being read gives its
// text and book name.
class VersetDuJourRepository
{
public:
    explicit VersetDuJourRepository(DatabaseHelper &databases, const Horloge &horloge = Horloge::systeme());

    // Nothing when the rotation is empty or the Bible lacks the day's book, chapter or
    // verse; fails when the Bible cannot be opened.
    QCoro::Task<std::optional<VersetDuJour>> getVersetDuJour(QString code);

    // Days since 1 January of the date's year: 0 on 1 January, 364 (365 in a leap year) on
    // 31 December. Counted in calendar days, so a clock change never moves a day's verse.
    static int indexDuJour(const QDate &jour);
    // The day's `ordre_rotation`, from 1 to `taille`.
    static int positionRotation(int indexDuJour, int taille);

private:
    DatabaseHelper &m_databases;
    const Horloge &m_horloge;
    BibleRepository m_bible;
};
