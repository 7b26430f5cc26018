#include "MpvBackend.h"

#include "core/errors/SefaluError.h"

#include <mpv/client.h>

#include <clocale>
#include <initializer_list>
#include <memory>

namespace MpvBackend {
QString initialiser()
{
    std::setlocale(LC_NUMERIC, "C");

    const unsigned long version = mpv_client_api_version();
    if ((version >> 16) != (MPV_CLIENT_API_VERSION >> 16)) {
        throw StateError(QStringLiteral("libmpv client API %1.%2 found, %3.x expected")
                             .arg(version >> 16)
                             .arg(version & 0xffff)
                             .arg(MPV_CLIENT_API_VERSION >> 16));
    }

    const std::unique_ptr<mpv_handle, decltype(&mpv_terminate_destroy)> lecteur(mpv_create(), &mpv_terminate_destroy);
    if (!lecteur)
        throw StateError(QStringLiteral("libmpv could not create a player"));
    // Audio only, nothing read from the user's mpv configuration, and none of the built-in
    // scripts (on-screen controller, console, stream fetcher): they would cost tens of
    // milliseconds before the first frame for a player that only proves the library works.
    for (const char *option : {"config", "video", "load-scripts", "ytdl", "osc", "load-stats-overlay",
                               "load-osd-console", "load-auto-profiles", "input-default-bindings", "terminal"})
        mpv_set_option_string(lecteur.get(), option, "no");
    mpv_set_option_string(lecteur.get(), "vo", "null");
    if (const int rc = mpv_initialize(lecteur.get()); rc < 0)
        throw StateError(
            QStringLiteral("libmpv could not start a player: %1").arg(QString::fromUtf8(mpv_error_string(rc))));
    return QStringLiteral("%1.%2").arg(version >> 16).arg(version & 0xffff);
}
} // namespace MpvBackend
