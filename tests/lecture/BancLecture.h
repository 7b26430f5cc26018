#pragma once

#include "TestEnvironment.h"
#include "core/utils/HorlogeFixe.h"
#include "providers/BibleProvider.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The three Bibles of the reading tests, written once per run: canonical French and
// English, and the New Testament alone in Ghomala' ("bbj").
class PacksLecture
{
public:
    PacksLecture();
    QString chemin() const { return m_dossier.path(); }

private:
    QTemporaryDir m_dossier;
};

// One installation on those Bibles, with its own databases, a clock on 1 January 2025 at
// 10:00 and a reading state.
struct BancLecture
{
    TestEnvironment env;
    HorlogeFixe horloge{QDateTime(QDate(2025, 1, 1), QTime(10, 0))};
    std::unique_ptr<BibleProvider> provider;

    explicit BancLecture(const PacksLecture &packs);

    // A statement on the application database, as another writer would run it.
    void executer(const QString &sql);
};
