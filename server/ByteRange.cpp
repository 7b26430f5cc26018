/*
 * Chooses which bytes of a file to send for a Range header. select() checks the unit, splits the
 * list at commas, turns each item into a Spec with parseSpec() and fits it to the file size with
 * satisfy(). A single usable range gives a Part, a well-formed header that selects no byte gives
 * Unsatisfiable, and anything else gives the default ByteRange, as if there were no header.
 */
#include "ByteRange.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Digits only; a value too large for 64 bits saturates (it lies past the end of any file).
std::optional<std::uint64_t> parseNumber(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the result cannot wrap. For "20000000000000000000", the
        // first 19 digits give 2000000000000000000, above the limit of 1844674407370955161, so the
        // last digit saturates the value; once at kNone it stays there.
        value = value > (kNone - digit) / 10 ? kNone : value * 10 + digit;
    }
    return value;
}

// first-last, first- or -suffix; last is kNone for an open end, first is kNone for a suffix.
struct Spec
{
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};

// "500-999" gives {500, 999}, "500-" gives {500, kNone} and "-200" gives {kNone, 200}, the last
// 200 bytes. "-" alone and "9-5" are refused.
std::optional<Spec> parseSpec(std::string_view text)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::string_view before = text.substr(0, dash);
    const std::string_view after = text.substr(dash + 1);
    if (before.empty()) {
        const std::optional<std::uint64_t> suffix = parseNumber(after);
        if (!suffix)
            return std::nullopt;
        return Spec{kNone, *suffix};
    }
    const std::optional<std::uint64_t> first = parseNumber(before);
    if (!first)
        return std::nullopt;
    if (after.empty())
        return Spec{*first, kNone};
    const std::optional<std::uint64_t> last = parseNumber(after);
    if (!last || *last < *first)
        return std::nullopt;
    return Spec{*first, *last};
}

// The bytes a spec selects in a file of this size, or nothing when it selects none.
std::optional<ByteRange> satisfy(const Spec &spec, std::uint64_t size)
{
    // An empty file has no last byte: size - 1 below would wrap.
    if (size == 0)
        return std::nullopt;
    if (spec.first == kNone) {
        if (spec.last == 0)
            return std::nullopt;
        // In a file of 1000 bytes, "-200" gives 800 to 999, and "-5000" is cut to the file size
        // and gives 0 to 999.
        return ByteRange{ByteRange::Kind::Part, size - std::min(spec.last, size), size - 1};
    }
    if (spec.first >= size)
        return std::nullopt;
    return ByteRange{ByteRange::Kind::Part, spec.first, std::min(spec.last, size - 1)};
}

} // namespace

ByteRange ByteRange::select(std::string_view header, std::uint64_t size)
{
    const std::size_t equals = header.find('=');
    if (equals == std::string_view::npos || !equalsIgnoringCase(trim(header.substr(0, equals)), "bytes"))
        return {};

    // A field that does not parse as a whole is ignored, as if absent.
    std::vector<Spec> specs;
    std::string_view rest = header.substr(equals + 1);
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = trim(rest.substr(0, comma));
        if (!item.empty()) { // empty list elements are allowed
            const std::optional<Spec> spec = parseSpec(item);
            if (!spec)
                return {};
            specs.push_back(*spec);
        }
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (specs.empty())
        return {};

    // One satisfiable item is enough: in 1000 bytes, "2000-,0-5" is not Unsatisfiable, but as it
    // holds two items it is then ignored.
    const bool anySatisfiable =
        std::any_of(specs.begin(), specs.end(), [size](const Spec &spec) { return satisfy(spec, size).has_value(); });
    if (!anySatisfiable)
        return {Kind::Unsatisfiable, 0, 0};
    if (specs.size() > 1)
        return {};
    // The only spec was found satisfiable above, so the optional holds a value.
    return *satisfy(specs.front(), size);
}
