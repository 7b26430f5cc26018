#include "ChallengePage.h"

#include "Horodatage.h"

#include <array>

namespace ChallengePage {

namespace {

constexpr std::string_view kStyle =
    "body{font-family:sans-serif;max-width:40em;margin:2em auto;padding:0 1em;color:#1c1b1f}"
    "a.ouvrir{display:inline-block;background:#1b6f63;color:#fff;padding:.7em 1.2em;border-radius:.5em;"
    "text-decoration:none}li{margin:.2em 0}";

// "9 mars 2025" from the date part of an ISO-8601 date-time, as written by its sender.
std::string dateFrancaise(const std::string &iso)
{
    static const std::array<const char *, 12> mois{"janvier",   "février", "mars",     "avril",
                                                   "mai",       "juin",    "juillet",  "août",
                                                   "septembre", "octobre", "novembre", "décembre"};
    if (iso.size() < 10 || !Horodatage::microsecondes(iso))
        return iso;
    const int annee = std::stoi(iso.substr(0, 4));
    const int m = std::stoi(iso.substr(5, 2));
    const int jour = std::stoi(iso.substr(8, 2));
    return std::to_string(jour) + ' ' + mois.at(static_cast<std::size_t>(m - 1)) + ' ' + std::to_string(annee);
}

std::string enveloppe(std::string_view titre, const std::string &corps)
{
    return "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        echapper(titre) + "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n" + corps +
        "</body>\n</html>\n";
}

} // namespace

std::string echapper(std::string_view texte)
{
    std::string sortie;
    sortie.reserve(texte.size());
    for (const char c : texte) {
        switch (c) {
        case '&':
            sortie += "&amp;";
            break;
        case '<':
            sortie += "&lt;";
            break;
        case '>':
            sortie += "&gt;";
            break;
        case '"':
            sortie += "&quot;";
            break;
        case '\'':
            sortie += "&#39;";
            break;
        default:
            sortie += c;
        }
    }
    return sortie;
}

std::string page(const Challenge &challenge, const std::vector<Ligne> &membres)
{
    std::string corps = "<h1>" + echapper(challenge.titre) + "</h1>\n";
    if (challenge.description && !challenge.description->empty())
        corps += "<p>" + echapper(*challenge.description) + "</p>\n";
    corps += "<p>Du " + echapper(dateFrancaise(challenge.dateDebut)) + " au " +
        echapper(dateFrancaise(challenge.dateFin)) + "</p>\n";
    corps += "<h2>Participants (" + std::to_string(membres.size()) + ")</h2>\n";
    if (membres.empty()) {
        corps += "<p>Aucun participant pour l’instant.</p>\n";
    } else {
        corps += "<ol>\n";
        for (const Ligne &m : membres)
            corps += "<li>" + echapper(m.pseudo.value_or("Lecteur")) + " — " + std::to_string(m.chapitresLus) +
                " ch.</li>\n";
        corps += "</ol>\n";
    }
    corps +=
        "<p><a class=\"ouvrir\" href=\"sefalu:/challenge/" + echapper(challenge.id) + "\">Ouvrir dans Sefalu</a></p>\n";
    return enveloppe("Défi : " + challenge.titre, corps);
}

std::string introuvable()
{
    return enveloppe("Défi introuvable",
                     "<h1>Défi introuvable</h1>\n<p>Ce défi n’existe pas ou a été supprimé par son créateur.</p>\n");
}

} // namespace ChallengePage
