#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QUrl>

// Records what would have left the program instead of starting another application.
class RecordingUrlOpener final : public UrlOpener
{
    Q_OBJECT

public:
    using UrlOpener::UrlOpener;

    QList<QUrl> launched;
    bool systemAccepts = true; // what the system answers

protected:
    QCoro::Task<bool> launch(QUrl url) override
    {
        launched.append(url);
        co_return systemAccepts;
    }
};
