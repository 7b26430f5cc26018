/*
 * Answers HTTP requests from the published catalogue, with one ContentServer per local address,
 * all on the same port. A request passes the address check, then the path rules, then a lookup
 * among the generated documents and the listed files; the path asked for is a map key and is not
 * joined to a folder on disk. Statistics take a loop of their own: repondre counts a transfer in,
 * and the access log, written into Comptes as if to a stream, counts it out when its line is
 * complete. m_cycle serialises starts and stops, while m_mutex guards the catalogue pointer, so
 * publishing does not wait for a start or stop.
 */
#include "ServeurPartage.h"

#include "AdressesLocales.h"

#include "core/utils/Logging.h"

#include "AccessLog.h"
#include "ByteRange.h"
#include "ContentDirectory.h"
#include "ContentServer.h"
#include "ContentTypes.h"
#include "Reply.h"
#include "Request.h"
#include "Routes.h"
#include "Validators.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ostream>
#include <streambuf>

using namespace std::chrono_literals;

// Transfers under way and served, counted from the access log's lines: each ends there once
// its response is done (or its client gone).
struct ServeurPartage::Comptes : std::streambuf
{
    // Counts a transfer in; ligneFinie counts it out, so both must select the same requests or an
    // address would stay listed for good.
    void commence(const std::string &adresse)
    {
        const std::lock_guard verrou(mutex);
        ++enCours[adresse];
    }

    Statistiques statistiques() const
    {
        const std::lock_guard verrou(mutex);
        // The first figure is the number of distinct addresses with a transfer under way: one
        // phone fetching two files counts as 1.
        return {int(enCours.size()), servis, octets};
    }

protected:
    // No put area is set, so each character written to the stream arrives here and a line builds
    // up until its newline. Returning eof would mark the stream as failed, hence not_eof for a
    // bare flush.
    int overflow(int caractere) override
    {
        if (caractere == traits_type::eof())
            return traits_type::not_eof(caractere);
        if (caractere == '\n') {
            ligneFinie();
            ligne.clear();
        } else {
            ligne += char(caractere);
        }
        return caractere;
    }

private:
    // 127.0.0.1 - - [date] "GET /audio/es/jo/1.opus HTTP/1.1" 200 81234
    void ligneFinie()
    {
        // In the sample line above, the address ends at the first space. The request lies between
        // the first and the last quote, so a quote inside it does not cut it short.
        const std::size_t espace = ligne.find(' ');
        const std::size_t ouvre = ligne.find('"');
        const std::size_t ferme = ligne.rfind('"');
        if (espace == std::string::npos || ouvre == std::string::npos || ferme <= ouvre)
            return;
        const std::string requete = ligne.substr(ouvre + 1, ferme - ouvre - 1);
        if (requete.rfind("GET ", 0) != 0)
            return;
        // Drops "GET " in front and the protocol behind: the last space of the sample request is
        // at 23, so 23 - 4 = 19 characters remain, "/audio/es/jo/1.opus".
        const std::string cible = requete.substr(4, requete.rfind(' ') - 4);
        int statut = 0;
        unsigned long long longueur = 0;
        // The status is required but the length is not: when no number follows the status, the
        // transfer still counts, with 0 bytes.
        if (std::sscanf(ligne.c_str() + ferme + 1, " %d %llu", &statut, &longueur) < 1)
            return;
        const std::optional<std::string> chemin = Request::decodePath(cible);
        // Mirrors repondre, which counts in replies that carry a file: 200 or 206. The JSON
        // documents are sent as text and were not counted in, so their lines are skipped.
        if ((statut != 200 && statut != 206) || !chemin || chemin->ends_with(".json"))
            return;
        const std::lock_guard verrou(mutex);
        const auto adresse = enCours.find(ligne.substr(0, espace));
        if (adresse == enCours.end())
            return;
        // Removed at zero, because statistiques takes the size of the map as its figure.
        if (--adresse->second <= 0)
            enCours.erase(adresse);
        ++servis;
        octets += longueur;
    }

    std::string ligne; // written by the log's thread only
    mutable std::mutex mutex;
    std::map<std::string, int> enCours;
    std::uint64_t servis = 0;
    std::uint64_t octets = 0;
};

namespace {
// A few readers in a room: far below a public server's figures, with its time limits.
ServerLimits limitesPartage()
{
    // These limits go to each ContentServer, so they hold per address listened on: with three
    // addresses, maxConnections allows 3 × 128 = 384 in all.
    ServerLimits limites;
    limites.maxConnections = 128;
    limites.maxConnectionsPerAddress = 16;
    limites.threads = 2;
    limites.maxBodyBytes = 0;
    return limites;
}

// An ETag is quoted by HTTP syntax. std::hash promises equal results only within one run, so after
// a restart a reader may have to fetch an unchanged document again.
std::string entiteDe(const std::string &document)
{
    return '"' + std::to_string(std::hash<std::string>{}(document)) + '"';
}

Reply document(const Request &requete, const std::string &texte)
{
    Reply reponse;
    const std::string etag = entiteDe(texte);
    reponse.addHeader("ETag", etag);
    // "no-cache" lets a reader keep the document but makes it ask again before each use, so a
    // republished catalogue is noticed; an unchanged one costs a 304 without body.
    reponse.addHeader("Cache-Control", "no-cache");
    if (requete.header("If-None-Match") == etag) {
        reponse.status = 304;
        reponse.withoutBody = true;
        return reponse;
    }
    reponse.addHeader("Content-Type", "application/json");
    reponse.text = texte;
    return reponse;
}

// The file as measured for the catalogue, or 404: a file replaced by another (a link, another
// size) since is not the one the catalogue describes.
Reply fichier(const Request &requete, const ContenuPartage::Fichier &decrit)
{
    // O_NOFOLLOW makes the open fail if the last part of the path has become a link. The checks
    // below use fstat on this descriptor, so they concern the very file that will be sent.
    UniqueFd fd(::open(decrit.chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat etat
    {};
    if (!fd.valid() || ::fstat(fd.get(), &etat) != 0 || !S_ISREG(etat.st_mode) ||
        std::uint64_t(etat.st_size) != decrit.taille)
        return Reply::error(404);
    const Validators validateurs = Validators::of(etat);
    Reply reponse;
    reponse.addHeader("ETag", validateurs.etag);
    reponse.addHeader("Last-Modified", Validators::httpDate(validateurs.lastModified));
    // Tested before any range: a reader whose copy is current gets 304 even if it also sent Range.
    if (validateurs.notModified(requete.header("If-None-Match"), requete.header("If-Modified-Since"))) {
        reponse.status = 304;
        reponse.withoutBody = true;
        return reponse;
    }
    reponse.addHeader("Accept-Ranges", "bytes");
    ByteRange plage;
    // When If-Range no longer matches, Range is ignored, so a resumed download does not join
    // pieces of two different files.
    if (validateurs.rangeAllowed(requete.header("If-Range")))
        plage = ByteRange::select(requete.header("Range"), decrit.taille);
    std::uint64_t debut = 0;
    std::uint64_t longueur = decrit.taille;
    if (plage.kind == ByteRange::Kind::Unsatisfiable) {
        Reply refusee = Reply::error(416);
        refusee.addHeader("Content-Range", "bytes */" + std::to_string(decrit.taille));
        return refusee;
    }
    // For bytes 1000 to 1999 of 81234, the header reads "bytes 1000-1999/81234" and 1000 bytes are
    // sent from offset 1000, as both ends are included.
    if (plage.kind == ByteRange::Kind::Part) {
        reponse.status = 206;
        reponse.addHeader("Content-Range",
                          "bytes " + std::to_string(plage.first) + '-' + std::to_string(plage.last) + '/' +
                              std::to_string(decrit.taille));
        debut = plage.first;
        longueur = plage.length();
    }
    reponse.addHeader("Content-Type", ContentTypes::forFile(decrit.chemin));
    // The reply takes over the open descriptor, so replacing the path afterwards does not change
    // which file is sent.
    reponse.file = Reply::FileSlice{std::move(fd), debut, longueur};
    return reponse;
}
} // namespace

// Starts with an empty catalogue rather than a null pointer, so repondre can look things up before
// the first publier.
ServeurPartage::ServeurPartage()
    : m_contenu(std::make_shared<const ContenuPartage>()),
      m_comptes(std::make_shared<Comptes>())
{}

ServeurPartage::~ServeurPartage()
{
    arreter();
}

int ServeurPartage::demarrer(const QList<QHostAddress> &adresses, int port)
{
    const std::lock_guard cycle(m_cycle);
    // A second start replaces the first. The old servers and journal must be gone before m_flux is
    // replaced, since the journal writes to it; m_comptes stays, so the totals carry on across
    // restarts.
    arreterSansVerrou();
    m_flux = std::make_unique<std::ostream>(m_comptes.get());
    m_journal = std::make_unique<AccessLog>(*m_flux);
    int lie = port;
    for (const QHostAddress &adresse : adresses) {
        if (!AdressesLocales::estLocale(adresse))
            continue;
        Routes routes;
        routes.add({"GET", "HEAD"}, &Routes::anyPath, [this](const Request &requete) { return repondre(requete); });
        auto serveur = std::make_unique<ContentServer>(std::move(routes), *m_journal, limitesPartage());
        // Every address on the same port, so that one address to type reaches any of them.
        const int obtenu = serveur->start(adresse.toString().toStdString(), lie);
        // One address failing does not stop the others. `lie` is unchanged here, so with port 0
        // the system still chooses at the next address; once one succeeds, the rest are asked for
        // that same port.
        if (obtenu < 0) {
            qCWarning(lcPartage) << "Cannot listen on" << adresse.toString() << lie;
            continue;
        }
        lie = obtenu;
        m_serveurs.push_back(std::move(serveur));
        m_adresses.append(adresse);
    }
    if (m_serveurs.empty()) {
        arreterSansVerrou();
        return -1;
    }
    qCInfo(lcPartage) << "Sharing on port" << lie << "of" << m_adresses;
    return lie;
}

void ServeurPartage::arreter()
{
    const std::lock_guard cycle(m_cycle);
    arreterSansVerrou();
}

// The caller holds m_cycle, which demarrer could not lock twice. Servers go before the journal
// because they were given a reference to it; they stop one after the other, each with its own
// one-second allowance.
void ServeurPartage::arreterSansVerrou()
{
    for (const auto &serveur : m_serveurs)
        serveur->stop(1s);
    m_serveurs.clear();
    m_adresses.clear();
    if (m_journal) {
        m_journal->stop();
        m_journal.reset();
    }
}

void ServeurPartage::publier(std::shared_ptr<const ContenuPartage> contenu)
{
    const std::lock_guard verrou(m_mutex);
    m_contenu = std::move(contenu);
}

ServeurPartage::Statistiques ServeurPartage::statistiques() const
{
    return m_comptes->statistiques();
}

Reply ServeurPartage::repondre(const Request &requete) const
{
    // Checks the peer as well as the listening address; estLocale also handles an IPv4 peer
    // reported in IPv6 form.
    if (!AdressesLocales::estLocale(QHostAddress(QString::fromStdString(std::string(requete.remoteAddress)))))
        return Reply::error(403);
    // The content server's rules on the path alone ("..", NUL, backslashes, hidden names);
    // whatever is refused, or not listed, is simply not here.
    const ContentDirectory::Relative chemin = ContentDirectory::relative(requete.path);
    if (chemin.outcome != ContentDirectory::Outcome::Found)
        return Reply::error(404);
    std::shared_ptr<const ContenuPartage> contenu;
    {
        const std::lock_guard verrou(m_mutex);
        // Copies the pointer under the lock and searches outside it. The local copy keeps the
        // catalogue, and the entries found in it, alive if publier replaces it meanwhile.
        contenu = m_contenu;
    }
    if (const auto trouve = contenu->documents.find(chemin.path); trouve != contenu->documents.end())
        return document(requete, trouve->second);
    const auto trouve = contenu->fichiers.find(chemin.path);
    if (trouve == contenu->fichiers.end())
        return Reply::error(404);
    Reply reponse = fichier(requete, trouve->second);
    // Counted before the reply is handed back, so ahead of its log line. HEAD is left out because
    // ligneFinie ignores anything but GET.
    if (reponse.file && requete.method == "GET")
        m_comptes->commence(std::string(requete.remoteAddress));
    return reponse;
}
