#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

struct sockaddr;

// Who may open one more connection. The budget is shared by all the event loop's threads (the
// library splits its own limit between them, so that one thread could turn a client away while
// others have room). Its last quarter is kept for addresses that hold only a few connections:
// many addresses each filling their own per-address limit cannot take every place, and a new
// reader is still let in.
class ConnectionBudget
{
public:
    // An address holding fewer connections than this may take the kept quarter (a browser
    // opens up to six to one host).
    static constexpr unsigned kFewConnections = 8;

    ConnectionBudget(unsigned maxConnections, unsigned maxPerAddress);

    // The address of a connection as a key of the budget: family and address bytes, no port.
    static std::string addressKey(const sockaddr *address);

    // Counts one more connection of address, if it may open one; false otherwise.
    bool open(const std::string &address);
    void closed(const std::string &address);

private:
    unsigned m_max;
    unsigned m_maxPerAddress;
    unsigned m_kept; // places only addresses with few connections may take

    std::mutex m_mutex;
    unsigned m_open = 0; // guarded by m_mutex
    std::unordered_map<std::string, unsigned> m_byAddress; // guarded by m_mutex
};
