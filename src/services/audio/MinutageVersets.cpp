/*
 * Reads and writes the verse timings of a chapter and finds the verse for a position or the
 * position for a verse. Reading checks the form of the file alone and guarantees that verse
 * numbers and starts both rise strictly, which the search by position depends on. Whether the
 * timings suit a given chapter and recording is a separate question, asked through defautPour once
 * those are known.
 */
#include "MinutageVersets.h"

#include "core/errors/SefaluError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

using namespace std::chrono;

namespace {
// Being noreturn, it ends the checks in depuisJson: the code after a call may rely on the
// condition having passed.
[[noreturn]] void refuser(const QString &raison)
{
    throw InvalidInputError(QStringLiteral("Minutage des versets refusé : %1").arg(raison));
}

// A whole number of the JSON (not 1.5, not "1", not true) within int range.
std::optional<qint64> entier(const nlohmann::json &valeur)
{
    // Unsigned must be tested first, because is_number_integer is true for it as well. The parser
    // stores whole numbers from zero up as unsigned, so the second branch meets negative ones and
    // checks only the lower bound.
    if (valeur.is_number_unsigned()) {
        const auto n = valeur.get<std::uint64_t>();
        if (n > std::uint64_t(std::numeric_limits<qint32>::max()))
            return std::nullopt;
        return qint64(n);
    }
    if (valeur.is_number_integer()) {
        const auto n = valeur.get<std::int64_t>();
        if (n < std::numeric_limits<qint32>::min())
            return std::nullopt;
        return qint64(n);
    }
    return std::nullopt;
}
std::optional<qint64> champ(const nlohmann::json &objet, const char *nom)
{
    const auto valeur = objet.find(nom);
    return valeur == objet.end() ? std::nullopt : entier(*valeur);
}
} // namespace

MinutageVersets MinutageVersets::depuisJson(const QByteArray &octets)
{
    // Checked before parsing, so that an oversized input costs no parsing.
    if (octets.size() > octetsMax)
        refuser(QStringLiteral("%1 octets").arg(octets.size()));
    const nlohmann::json document = nlohmann::json::parse(octets.cbegin(), octets.cend(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        refuser(QStringLiteral("pas un objet JSON"));
    const auto version = document.find("version");
    // An empty optional differs from 1, so a version written "1" or 1.5 is refused along with 2.
    if (version == document.end() || entier(*version) != 1)
        refuser(QStringLiteral("version inconnue"));
    const auto versets = document.find("versets");
    if (versets == document.end() || !versets->is_array() || versets->empty())
        refuser(QStringLiteral("aucun verset"));

    QList<DebutVerset> debuts;
    debuts.reserve(qsizetype(versets->size()));
    for (const nlohmann::json &entree : *versets) {
        if (!entree.is_object())
            refuser(QStringLiteral("entrée %1 : pas un objet").arg(debuts.size() + 1));
        // A missing or unsuitable field takes a value just outside the allowed range, so the
        // checks below refuse it like any other bad number.
        const qint64 verset = champ(entree, "verset").value_or(0);
        const qint64 debut = champ(entree, "debut_ms").value_or(-1);
        if (verset < 1)
            refuser(QStringLiteral("entrée %1 : numéro de verset invalide").arg(debuts.size() + 1));
        if (debut < 0)
            refuser(QStringLiteral("verset %1 : début invalide").arg(verset));
        // Verses 5 then 7 pass, leaving 6 out; 5 then 5, or 7 then 5, do not.
        if (!debuts.isEmpty() && verset <= debuts.last().verset)
            refuser(QStringLiteral("verset %1 après le verset %2").arg(verset).arg(debuts.last().verset));
        if (!debuts.isEmpty() && milliseconds(debut) <= debuts.last().debut)
            refuser(QStringLiteral("verset %1 : début %2 ms pas après celui du verset %3")
                        .arg(verset)
                        .arg(debut)
                        .arg(debuts.last().verset));
        // The narrowing to int loses nothing, as entier has already held the number within 32
        // bits.
        debuts.append({int(verset), milliseconds(debut)});
    }
    return MinutageVersets(std::move(debuts));
}

// Only the known fields are written, so other keys of a file that was read are dropped. Empty
// timings give an empty "versets", which depuisJson refuses.
QByteArray MinutageVersets::versJson() const
{
    nlohmann::json versets = nlohmann::json::array();
    for (const DebutVerset &debut : m_debuts)
        versets.push_back({{"verset", debut.verset}, {"debut_ms", debut.debut.count()}});
    const std::string texte = nlohmann::json{{"version", 1}, {"versets", versets}}.dump();
    return QByteArray(texte.data(), qsizetype(texte.size()));
}

std::optional<QString> MinutageVersets::defautPour(const QSet<int> &versets, milliseconds duree) const
{
    for (const DebutVerset &debut : m_debuts) {
        if (!versets.contains(debut.verset))
            return QStringLiteral("le chapitre n'a pas de verset %1").arg(debut.verset);
        // A start equal to the length is refused too: with 60000 ms of audio, 59999 passes and
        // 60000 does not.
        if (duree > milliseconds::zero() && debut.debut >= duree)
            return QStringLiteral("le verset %1 commence à %2 ms, après la fin de l'audio (%3 ms)")
                .arg(debut.verset)
                .arg(debut.debut.count())
                .arg(duree.count());
    }
    return std::nullopt;
}

int MinutageVersets::versetA(milliseconds position) const
{
    // The first start after `position`; the verse before it is the one being heard.
    const auto apres = std::upper_bound(m_debuts.cbegin(), m_debuts.cend(), position,
                                        [](milliseconds p, const DebutVerset &d) { return p < d.debut; });
    // With starts at 0 and 5230 ms, position 5229 gives verse 1 and 5230 gives verse 2. The search
    // needs m_debuts in rising order; the constructor taking a list does not check it.
    return apres == m_debuts.cbegin() ? 0 : std::prev(apres)->verset;
}

// A verse left out of the timings gives nothing, not the start of a neighbour.
std::optional<milliseconds> MinutageVersets::debutDe(int verset) const
{
    const auto trouve =
        std::find_if(m_debuts.cbegin(), m_debuts.cend(), [verset](const DebutVerset &d) { return d.verset == verset; });
    if (trouve == m_debuts.cend())
        return std::nullopt;
    return trouve->debut;
}
