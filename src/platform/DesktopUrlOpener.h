#pragma once

#include "platform/UrlOpener.h"

#include <chrono>

// The desktop's own handlers. On the free desktops the address goes to `xdg-open` (or the
// program given), whose exit status tells whether anything took it; elsewhere to
// QDesktopServices, which answers at once.
class DesktopUrlOpener final : public UrlOpener
{
    Q_OBJECT

public:
    explicit DesktopUrlOpener(QObject *parent = nullptr);
    // `program`, looked up in PATH when it is a bare name, gets the address as its only
    // argument.
    explicit DesktopUrlOpener(QString program, QObject *parent = nullptr);

    // An opener still running after this long started an application that stays with it
    // (a browser in the generic desktop mode): that counts as opened.
    static constexpr std::chrono::milliseconds patienceMax{10000};

protected:
    QCoro::Task<bool> launch(QUrl url) override;

private:
    QString m_program;
};
