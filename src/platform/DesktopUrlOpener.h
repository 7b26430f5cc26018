#pragma once

#include "platform/UrlOpener.h"

// The desktop's own handlers, through QDesktopServices (xdg-open on Linux).
class DesktopUrlOpener final : public UrlOpener
{
    Q_OBJECT
    QML_NAMED_ELEMENT(UrlOpener)
    QML_SINGLETON

public:
    explicit DesktopUrlOpener(QObject *parent = nullptr)
        : UrlOpener(parent)
    {}

protected:
    bool launch(const QUrl &url) override;
};
