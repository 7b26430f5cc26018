#pragma once

#include "data/models/LangueBibleInfo.h"

#include <QCoroTask>
#include <QList>

class DatabaseHelper;
class Horloge;

// The Bible languages installed on this device: table langues_installees.
class LangueBibleRepository
{
public:
    explicit LangueBibleRepository(DatabaseHelper &databases);
    LangueBibleRepository(DatabaseHelper &databases, const Horloge &horloge);

    // Every installed language, shipped ones first, then by name.
    QCoro::Task<QList<LangueBibleInfo>> listerInstallees();
    // Records `langue` as installed now, replacing any row with the same code.
    QCoro::Task<void> marquerInstallee(LangueBibleInfo langue);

private:
    DatabaseHelper &m_databases;
    const Horloge &m_horloge;
};
