#pragma once

#include <QHostAddress>
#include <QList>
#include <QUrl>

#include <optional>

// The local network, as sharing sees it: this machine (loopback), the private ranges
// (10/8, 172.16/12, 192.168/16, fc00::/7) and link-local addresses (169.254/16, fe80::/10).
// Nothing else is ever listened on or accepted as a nearby source.
namespace AdressesLocales {
bool estLocale(const QHostAddress &adresse);

// The addresses of this machine's interfaces that are up and local, IPv4 and loopback
// first. IPv6 link-local addresses are left out (they need an interface to be typed).
QList<QHostAddress> adressesDEcoute();

// "http://HOST:PORT" (a trailing "/" allowed) for a local host written as an address: the
// form a reader types. Nothing for any other address, a name, a path, a query or user info.
std::optional<QUrl> adresseSource(const QString &texte);
} // namespace AdressesLocales
