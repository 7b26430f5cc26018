#pragma once

#include <string>

// A minimal HTTP/1.1 client over one kept-alive loopback connection, for the benchmark: it
// measures the server, not a client library. Reconnects when the server closes.
class ClientHttp
{
public:
    explicit ClientHttp(int port);
    ~ClientHttp();
    ClientHttp(const ClientHttp &) = delete;
    ClientHttp &operator=(const ClientHttp &) = delete;

    // The status (0 on a transport failure) and the body in corps.
    int get(const std::string &target, std::string &corps);
    int post(const std::string &target, const std::string &json, std::string &corps);

private:
    int echanger(const std::string &requete, std::string &corps);
    bool connecter();
    void fermer();

    int m_port;
    int m_fd = -1;
};
