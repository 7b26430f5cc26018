/*
 * Sends HTTP requests to a server on the local machine and builds the JSON records they carry.
 * push and pull add the sync paths and go through post and get, which hand raw requests to RawHttp
 * and wrap its answer with the status. The record builders fill in fixed values around the
 * caller's ids and dates, and corpsPush joins their results into one body for push.
 */
#include "ClientDefis.h"

#include <QUrl>

#include <cstdio>

namespace ClientDefis {

json Reponse::corps() const
{
    // With exceptions turned off, a body that is not valid JSON gives a discarded value instead of
    // throwing.
    return json::parse(brute.body.constBegin(), brute.body.constEnd(), nullptr, false);
}

namespace {

Reponse repondu(const RawHttp::Response &brute)
{
    return {brute.status, brute};
}

} // namespace

Reponse post(quint16 port, const QByteArray &target, const QByteArray &body, const QByteArray &contentType)
{
    // Content-Length counts the bytes of the UTF-8 body, not its characters.
    const QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
        "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    return repondu(RawHttp::send(port, head + body));
}

Reponse push(quint16 port, const json &body)
{
    return post(port, "/api/sync/push", QByteArray::fromStdString(body.dump()));
}

Reponse get(quint16 port, const QByteArray &target)
{
    return repondu(RawHttp::send(port, RawHttp::request("GET", target)));
}

Reponse pull(quint16 port, const QString &since)
{
    // Encoding keeps a plus sign in the date, sent as %2B, from being read as a space.
    return get(port, "/api/sync/pull?since=" + QUrl::toPercentEncoding(since));
}

std::string id(int n)
{
    // The text takes 36 characters and its final null, so 40 is enough; id(10) gives
    // 0000000a-0000-4000-8000-00000000000a.
    char texte[40];
    std::snprintf(texte, sizeof texte, "%08x-0000-4000-8000-%012x", static_cast<unsigned>(n), static_cast<unsigned>(n));
    return texte;
}

json profil(const std::string &id, const std::string &pseudo)
{
    return json{{"id", id},
                {"pseudo", pseudo},
                {"photo_path", nullptr},
                {"role", "user"},
                {"date_creation", "2025-03-01T10:00:00.000Z"}};
}

json challenge(const std::string &id, const std::string &creePar, const std::string &titre, const std::string &dateMaj)
{
    return json{{"id", id},
                {"titre", titre},
                {"description", nullptr},
                {"date_debut", "2025-03-09T00:00:00.000"},
                {"date_fin", "2025-04-09T00:00:00.000"},
                {"cree_par", creePar},
                {"statut", "en_attente"},
                {"sync_status", "pending"},
                {"date_maj", dateMaj}};
}

json participation(const std::string &challengeId, const std::string &userId)
{
    return json{{"challenge_id", challengeId}, {"user_id", userId}, {"date_inscription", "2025-03-09T09:00:00.000Z"}};
}

json progression(const std::string &id, const std::string &challengeId, const std::string &userId, json chapitresLus,
                 const std::string &dateMaj)
{
    return json{{"id", id},
                {"challenge_id", challengeId},
                {"user_id", userId},
                {"chapitres_lus", std::move(chapitresLus)},
                {"date_maj", dateMaj},
                {"sync_status", "pending"}};
}

// Pass json::array() for an empty list, since a default-built json would be sent as null.
json corpsPush(const json &profil, json challenges, json participations, json progressions)
{
    return json{{"profil", profil},
                {"challenges", std::move(challenges)},
                {"participations", std::move(participations)},
                {"progressions", std::move(progressions)}};
}

} // namespace ClientDefis
