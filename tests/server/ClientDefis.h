#pragma once

#include "RawHttp.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// A client of the challenge API for the tests: each request on a connection of its own
// (usable from any thread), and the JSON objects the application sends.
namespace ClientDefis {

using nlohmann::json;

struct Reponse
{
    int status = 0;
    RawHttp::Response brute;
    json corps() const; // the body as JSON, or a discarded value
};

Reponse post(quint16 port, const QByteArray &target, const QByteArray &body,
             const QByteArray &contentType = QByteArrayLiteral("application/json"));
Reponse push(quint16 port, const json &body);
Reponse get(quint16 port, const QByteArray &target);
// The pull since a timestamp (percent-encoded here).
Reponse pull(quint16 port, const QString &since = QStringLiteral("1970-01-01T00:00:00.000Z"));

// A fixed identifier per number, in the application's form.
std::string id(int n);

json profil(const std::string &id, const std::string &pseudo = "Lecteur");
json challenge(const std::string &id, const std::string &creePar, const std::string &titre = "Lire Jean",
               const std::string &dateMaj = "2025-03-09T07:41:05.123Z");
json participation(const std::string &challengeId, const std::string &userId);
json progression(const std::string &id, const std::string &challengeId, const std::string &userId, json chapitresLus,
                 const std::string &dateMaj = "2025-03-09T08:00:00.000Z");
json corpsPush(const json &profil, json challenges = json::array(), json participations = json::array(),
               json progressions = json::array());

} // namespace ClientDefis
