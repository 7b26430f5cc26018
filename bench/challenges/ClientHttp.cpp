/*
 * Sends one request at a time over a blocking socket and reads until the header and the announced
 * body have arrived. get and post only build the request text; echanger connects on demand, leaves
 * the socket open for the next call and tries once more on a new connection when an exchange
 * breaks off. An m_fd of -1 means no connection. The object has no lock, so each thread needs its
 * own.
 */
#include "ClientHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

ClientHttp::ClientHttp(int port)
    : m_port(port)
{}

ClientHttp::~ClientHttp()
{
    fermer();
}

bool ClientHttp::connecter()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    const int un = 1;
    // Without this, Nagle's algorithm could hold back a small segment and add its delay to the
    // latencies measured.
    setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
    const timeval limite{10, 0}; // no request of the benchmark waits longer
    setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(static_cast<std::uint16_t>(m_port));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse) != 0) {
        fermer();
        return false;
    }
    return true;
}

void ClientHttp::fermer()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int ClientHttp::get(const std::string &target, std::string &corps)
{
    return echanger("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", corps);
}

int ClientHttp::post(const std::string &target, const std::string &json, std::string &corps)
{
    return echanger("POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                        "Content-Length: " + std::to_string(json.size()) + "\r\n\r\n" + json,
                    corps);
}

int ClientHttp::echanger(const std::string &requete, std::string &corps)
{
    corps.clear();
    // Only transport failures lead to the second try; any complete reply returns its status, even
    // an error. A request may reach the server twice, so it must bear being repeated.
    for (int essai = 0; essai < 2; ++essai) {
        if (m_fd < 0 && !connecter())
            return 0;
        std::size_t envoye = 0;
        while (envoye < requete.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error; SIGPIPE would end
            // the whole benchmark.
            const ssize_t n = ::send(m_fd, requete.data() + envoye, requete.size() - envoye, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            envoye += static_cast<std::size_t>(n);
        }
        std::string recu;
        std::size_t finTete = std::string::npos;
        char tampon[65536];
        while (envoye == requete.size()) {
            const ssize_t n = ::recv(m_fd, tampon, sizeof tampon, 0);
            if (n <= 0)
                break;
            recu.append(tampon, static_cast<std::size_t>(n));
            if (finTete == std::string::npos)
                finTete = recu.find("\r\n\r\n");
            if (finTete == std::string::npos)
                continue;
            std::size_t longueur = 0;
            // The name with its leading line break and colon is 17 characters, hence cl + 17. A
            // match beyond finTete belongs to the body and is ignored; without the header the body
            // counts as empty.
            const char *cl = strcasestr(recu.c_str(), "\r\ncontent-length:");
            if (cl != nullptr && cl < recu.c_str() + finTete)
                longueur = std::strtoull(cl + 17, nullptr, 10);
            if (recu.size() >= finTete + 4 + longueur) {
                corps = recu.substr(finTete + 4, longueur);
                const bool ferme = strcasestr(recu.substr(0, finTete).c_str(), "\r\nconnection: close") != nullptr;
                // The status code follows "HTTP/1.1 ", which is 9 characters long.
                const int status = std::atoi(recu.c_str() + 9);
                if (ferme)
                    fermer();
                return status;
            }
        }
        fermer(); // the server closed a kept-alive connection: once more on a new one
    }
    return 0;
}
