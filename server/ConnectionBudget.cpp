/*
 * Counts open connections in total and per address under one mutex. Each successful open() needs
 * exactly one closed() with the same key, or places leak or the unsigned total wraps.
 */
#include "ConnectionBudget.h"

#include <netinet/in.h>
#include <sys/socket.h>

ConnectionBudget::ConnectionBudget(unsigned maxConnections, unsigned maxPerAddress)
    : m_max(maxConnections),
      m_maxPerAddress(maxPerAddress),
      m_kept(maxConnections / 4)
{}

std::string ConnectionBudget::addressKey(const sockaddr *address)
{
    if (address == nullptr)
        return {};
    std::string key(1, static_cast<char>(address->sa_family));
    if (address->sa_family == AF_INET) {
        const auto &in = *reinterpret_cast<const sockaddr_in *>(address);
        key.append(reinterpret_cast<const char *>(&in.sin_addr), sizeof in.sin_addr);
    } else if (address->sa_family == AF_INET6) {
        const auto &in6 = *reinterpret_cast<const sockaddr_in6 *>(address);
        key.append(reinterpret_cast<const char *>(&in6.sin6_addr), sizeof in6.sin6_addr);
    }
    return key;
}

bool ConnectionBudget::open(const std::string &address)
{
    const std::lock_guard lock(m_mutex);
    if (m_open >= m_max)
        return false;
    unsigned &held = m_byAddress[address];
    // With a maximum of 100, 25 places are kept: from 75 open on, an address holding 8 is refused
    // while one holding 7 still gets in.
    if (held >= m_maxPerAddress || (m_open >= m_max - m_kept && held >= kFewConnections)) {
        // A count of 0 is refused only when the per-address limit is 0; the entry operator[] just
        // inserted is then dropped.
        if (held == 0)
            m_byAddress.erase(address);
        return false;
    }
    ++held;
    ++m_open;
    return true;
}

void ConnectionBudget::closed(const std::string &address)
{
    const std::lock_guard lock(m_mutex);
    --m_open;
    const auto found = m_byAddress.find(address);
    if (found != m_byAddress.end() && --found->second == 0)
        m_byAddress.erase(found);
}
