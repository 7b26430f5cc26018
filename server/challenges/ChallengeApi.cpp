#include "ChallengeApi.h"

#include "ChallengeJson.h"
#include "ChallengePage.h"

#include <iostream>
#include <string_view>

using nlohmann::json;

namespace ChallengeApi {

namespace {

constexpr std::string_view kApi = "/api/";
constexpr std::string_view kPrefixeClassement = "/api/challenges/";
constexpr std::string_view kSuffixeClassement = "/leaderboard";
constexpr std::string_view kPrefixePage = "/challenge/";

Reply jsonReply(int status, const json &corps)
{
    Reply reply;
    reply.status = status;
    reply.text = ChallengeJson::texte(corps);
    reply.addHeader("Content-Type", "application/json; charset=utf-8");
    // A later push can change any of these answers, so no cache may keep one.
    reply.addHeader("Cache-Control", "no-store");
    return reply;
}

Reply erreur(int status, const std::string &message)
{
    return jsonReply(status, json{{"erreur", message}});
}

Reply htmlReply(int status, std::string page)
{
    Reply reply;
    reply.status = status;
    reply.text = std::move(page);
    reply.addHeader("Content-Type", "text/html; charset=utf-8");
    // The browser then applies inline styles but loads no script, image or outside style sheet, so
    // a page that came to need one would also need a change here.
    reply.addHeader("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    reply.addHeader("Cache-Control", "no-store");
    return reply;
}

// The id in /api/challenges/ID/leaderboard, or empty.
std::string_view idDuClassement(std::string_view path)
{
    // The size test leaves at least one character for the id and keeps prefix and suffix from
    // overlapping: "/api/challenges/leaderboard" passes both other tests by sharing a slash, and
    // the length computed below would wrap around. "/api/challenges/abc/leaderboard" gives "abc".
    if (path.size() <= kPrefixeClassement.size() + kSuffixeClassement.size() || !path.starts_with(kPrefixeClassement) ||
        !path.ends_with(kSuffixeClassement))
        return {};
    return path.substr(kPrefixeClassement.size(), path.size() - kPrefixeClassement.size() - kSuffixeClassement.size());
}

// One trailing slash is dropped, so "/challenge/abc" and "/challenge/abc/" both give "abc".
// "/challenge/" gives an empty id, which the page route takes as no match.
std::string_view idDeLaPage(std::string_view path)
{
    if (!path.starts_with(kPrefixePage))
        return {};
    std::string_view id = path.substr(kPrefixePage.size());
    if (id.ends_with('/'))
        id.remove_suffix(1);
    return id;
}

// The media type of a Content-Type value, without parameters, in lower case.
std::string typeMedia(std::string_view contentType)
{
    // Without a ";" find() gives npos and the whole value is kept. "Application/JSON ;
    // charset=utf-8" becomes "application/json".
    std::string type(contentType.substr(0, contentType.find(';')));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
        type.pop_back();
    // The cast to unsigned char is needed because std::tolower() is undefined for negative values,
    // which a plain char may hold.
    for (char &c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

// Runs handler under the rate limit, turning failures into answers: a body the rules cannot
// take is 400, a store out of reach for now 503, any other failure of the store 500 (their
// detail goes to the server's error output).
Routes::Handler garde(std::shared_ptr<RateLimiter> limite, bool html, Routes::Handler handler)
{
    // The wrapper owns limite and handler, since it stays in the route long after garde() has
    // returned.
    return [limite = std::move(limite), html, handler = std::move(handler)](const Request &request) {
        // Asked first, so that a refused request costs no parsing of its body and no access to the
        // store.
        if (!limite->allow(request.remoteAddress)) {
            Reply refus = html ? Reply::error(429) : erreur(429, "too many requests from this address");
            refus.addHeader("Retry-After", std::to_string(limite->retryAfterSeconds()));
            return refus;
        }
        try {
            return handler(request);
        } catch (const ChallengeJson::CorpsInvalide &e) {
            return erreur(400, e.what());
        } catch (const ChallengeStoreIndisponible &e) {
            // Nothing of the request was kept: the client tries again later.
            std::cerr << "sefalu-content-server: challenge store unavailable: " << e.what() << std::endl;
            Reply indisponible =
                html ? Reply::error(503) : erreur(503, "the challenge database is unavailable for now");
            indisponible.addHeader("Retry-After", "1");
            return indisponible;
        } catch (const std::exception &e) {
            // This handler has to stay last: placed earlier, it would also take the exceptions
            // derived from std::exception that have an answer of their own.
            std::cerr << "sefalu-content-server: challenge store: " << e.what() << std::endl;
            return html ? Reply::error(500) : erreur(500, "internal error");
        }
    };
}

} // namespace

void ajouterRoutes(Routes &routes, std::shared_ptr<ChallengeSync> sync, std::shared_ptr<RateLimiter> limite)
{
    routes.add(
        {"POST"}, [](std::string_view path) { return path == "/api/sync/push"; },
        garde(limite, false,
              [sync](const Request &request) {
                  const std::string type = typeMedia(request.header("Content-Type"));
                  if (type != "application/json")
                      return erreur(415, "the body must be sent as application/json");
                  return jsonReply(200, sync->pousser(ChallengeJson::lire(request.body)));
              }),
        true);

    routes.add(
        {"GET", "HEAD"}, [](std::string_view path) { return path == "/api/sync/pull"; },
        garde(limite, false, [sync](const Request &request) {
            // A device that never pulled sends the start of 1970; no parameter means the same.
            const std::optional<std::string> since = request.query("since");
            const std::optional<json> changements = sync->tirer(since.value_or("1970-01-01T00:00:00.000Z"));
            if (!changements)
                return erreur(400, "since must be an ISO-8601 date-time");
            return jsonReply(200, *changements);
        }));

    routes.add(
        {"GET", "HEAD"}, [](std::string_view path) { return path == "/api/challenges"; },
        garde(limite, false, [sync](const Request &) { return jsonReply(200, sync->challenges()); }));

    routes.add(
        {"GET", "HEAD"}, [](std::string_view path) { return !idDuClassement(path).empty(); },
        garde(limite, false, [sync](const Request &request) {
            const std::string id(idDuClassement(request.path));
            const std::optional<json> classement =
                ChallengeJson::estIdentifiant(id) ? sync->classement(id) : std::nullopt;
            return classement ? jsonReply(200, *classement) : erreur(404, "unknown challenge");
        }));

    // Requests refused before they reach a route (too large, malformed) answer in the API's form.
    routes.addRefusal([](std::string_view path) { return path.starts_with(kApi); }, &erreur);

    // Anything else under /api/ is no file of the content directory.
    routes.add(
        {"GET", "HEAD", "POST"}, [](std::string_view path) { return path.starts_with(kApi); },
        garde(limite, false, [](const Request &) { return erreur(404, "no such address"); }));

    routes.add(
        {"GET", "HEAD"}, [](std::string_view path) { return !idDeLaPage(path).empty(); },
        garde(limite, true, [sync](const Request &request) {
            const std::string id(idDeLaPage(request.path));
            const std::optional<Challenge> challenge =
                ChallengeJson::estIdentifiant(id) ? sync->store().challenge(id) : std::nullopt;
            if (!challenge || challenge->statut == Challenge::kStatutSupprime)
                return htmlReply(404, ChallengePage::introuvable());
            std::vector<ChallengePage::Ligne> lignes;
            for (const json &entree : sync->classement(id).value_or(json::array()))
                lignes.push_back(
                    {entree["pseudo"].is_string() ? std::optional(entree["pseudo"].get<std::string>()) : std::nullopt,
                     entree["chapitres_lus"].get<std::int64_t>()});
            return htmlReply(200, ChallengePage::page(*challenge, lignes));
        }));
}

} // namespace ChallengeApi
