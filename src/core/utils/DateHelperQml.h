#pragma once

#include "core/utils/Horloge.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// DateHelper for the screens: `DateHelper.formatCourt(date, "fr")` in QML.
class DateHelperQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DateHelper)
    QML_SINGLETON

public:
    explicit DateHelperQml(QObject *parent = nullptr);
    // The clock must outlive this object.
    explicit DateHelperQml(const Horloge &horloge, QObject *parent = nullptr);

    // `langue` is the stored interface language code: "en" is English, anything else French.
    Q_INVOKABLE QString formatCourt(const QDateTime &date, const QString &langue) const;
    Q_INVOKABLE int joursRestants(const QDateTime &date) const;
    Q_INVOKABLE bool echeanceDepassee(const QDateTime &date) const;

private:
    const Horloge &m_horloge;
};
