/*
 * Decides what counts as the local network and applies that one test in two directions. The
 * machine's interfaces are filtered through it and ranked into a list to listen on, and a typed
 * URL is checked with it and rebuilt in a plain form. Both go through estLocale, so widening a
 * range there changes what is listened on as well as what is accepted as a source.
 */
#include "AdressesLocales.h"

#include <QNetworkInterface>

#include <algorithm>

namespace AdressesLocales {

bool estLocale(const QHostAddress &brute)
{
    bool ok = false;
    // An IPv4 address written as IPv6 (::ffff:a.b.c.d) is judged as the IPv4 one.
    const quint32 mappee = brute.toIPv4Address(&ok);
    const QHostAddress adresse = ok ? QHostAddress(mappee) : brute;
    if (adresse.isNull())
        return false;
    if (adresse.isLoopback() || adresse.isLinkLocal())
        return true;
    if (adresse.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 v4 = adresse.toIPv4Address();
        return (v4 >> 24) == 10 || (v4 >> 20) == ((172u << 4) | 1u) || (v4 >> 16) == ((192u << 8) | 168u);
    }
    if (adresse.protocol() == QAbstractSocket::IPv6Protocol)
        return (adresse.toIPv6Address()[0] & 0xfe) == 0xfc; // unique local, fc00::/7
    return false;
}

QList<QHostAddress> adressesDEcoute()
{
    QList<QHostAddress> adresses;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry &entree : interface.addressEntries()) {
            const QHostAddress adresse = entree.ip();
            if (adresse.protocol() == QAbstractSocket::IPv6Protocol && adresse.isLinkLocal())
                continue;
            if (estLocale(adresse) && !adresses.contains(adresse))
                adresses.append(adresse);
        }
    }
    // Loopback last among equals, so that the first address is the one to show to others.
    std::stable_sort(adresses.begin(), adresses.end(), [](const QHostAddress &a, const QHostAddress &b) {
        const auto rang = [](const QHostAddress &x) {
            return (x.protocol() == QAbstractSocket::IPv4Protocol ? 0 : 2) + (x.isLoopback() ? 1 : 0);
        };
        return rang(a) < rang(b);
    });
    return adresses;
}

std::optional<QUrl> adresseSource(const QString &texte)
{
    const QUrl url(texte.trimmed(), QUrl::StrictMode);
    // port() is -1 when the URL names none, so the port has to be written out.
    if (!url.isValid() || url.scheme() != QLatin1String("http") || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment() || url.port() <= 0 || (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return std::nullopt;
    // A host name does not parse as a QHostAddress and gives a null address, which estLocale
    // refuses; no name lookup takes place.
    if (!estLocale(QHostAddress(url.host())))
        return std::nullopt;
    QUrl propre;
    propre.setScheme(QStringLiteral("http"));
    propre.setHost(url.host());
    propre.setPort(url.port());
    return propre;
}

} // namespace AdressesLocales
