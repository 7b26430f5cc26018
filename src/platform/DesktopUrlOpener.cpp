/*
 * Passes the address to QDesktopServices and returns its success flag.
 */
#include "platform/DesktopUrlOpener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::launch(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
