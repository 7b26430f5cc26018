#include "platform/SignauxArret.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The pipe between the handler and the event loop: [0] read, [1] written by the handler.
int s_tube[2] = {-1, -1};
constexpr std::array s_signaux{SIGTERM, SIGINT};
struct sigaction s_anciens[s_signaux.size()] = {};

extern "C" void gererSignal(int signal)
{
    // Only async-signal-safe work: one byte down the pipe, errno left as it was.
    const int erreurAvant = errno;
    const unsigned char octet = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t ecrits = ::write(s_tube[1], &octet, 1);
    errno = erreurAvant;
}

bool ouvrirTube()
{
    if (::pipe(s_tube) != 0)
        return false;
    for (const int bout : s_tube) {
        ::fcntl(bout, F_SETFD, FD_CLOEXEC);
        ::fcntl(bout, F_SETFL, ::fcntl(bout, F_GETFL) | O_NONBLOCK);
    }
    return true;
}
} // namespace

SignauxArret::SignauxArret(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(s_tube[0] < 0);
    if (!ouvrirTube())
        return;
    m_notificateur = new QSocketNotifier(s_tube[0], QSocketNotifier::Read, this);
    connect(m_notificateur, &QSocketNotifier::activated, this, &SignauxArret::lire);

    struct sigaction action = {};
    action.sa_handler = gererSignal;
    sigemptyset(&action.sa_mask);
    // Once handled, the next one takes the default action: a run that cannot quit can
    // still be ended.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < s_signaux.size(); ++i)
        ::sigaction(s_signaux[i], &action, &s_anciens[i]);
}

SignauxArret::~SignauxArret()
{
    if (s_tube[0] < 0)
        return;
    for (std::size_t i = 0; i < s_signaux.size(); ++i)
        ::sigaction(s_signaux[i], &s_anciens[i], nullptr);
    delete m_notificateur;
    ::close(s_tube[0]);
    ::close(s_tube[1]);
    s_tube[0] = s_tube[1] = -1;
}

void SignauxArret::lire()
{
    unsigned char octet = 0;
    while (::read(s_tube[0], &octet, 1) == 1)
        Q_EMIT arretDemande(octet);
}

#else

SignauxArret::SignauxArret(QObject *parent)
    : QObject(parent)
{}

SignauxArret::~SignauxArret() = default;

void SignauxArret::lire() {}

#endif
