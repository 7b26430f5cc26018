#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// ISO-8601 date-times as the challenge API exchanges them, and the instants they name, counted
// in microseconds since 1970-01-01T00:00:00Z.
namespace Horodatage {

// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction ("." or ",", any number of digits,
// kept to the microsecond, the rest dropped) and an optional zone: "Z", "+HH:MM", "+HHMM" or
// "+HH" (or "-"). A date-time without zone is taken as UTC: the server cannot know the zone
// its sender meant. Nothing when the text is not such a date-time or names no real day.
std::optional<std::int64_t> microsecondes(std::string_view texte);

// The UTC form the application writes: milliseconds always, microseconds only when they are
// not zero, then "Z" (2025-03-09T07:41:05.123Z, 2025-03-09T07:41:05.123456Z).
std::string texteUtc(std::int64_t microsecondes);

// The current instant.
std::int64_t maintenant();

} // namespace Horodatage
