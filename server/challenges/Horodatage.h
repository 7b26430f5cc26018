#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// ISO-8601 date-times as the challenge API exchanges them, and the instants they name, counted
// in microseconds since 1970-01-01T00:00:00Z.
namespace Horodatage {

// The instant of a date-time by the rule the application reads it with (InstantIso: a text
// without zone is in UTC). Nothing when the text is not a date-time or names no real day.
std::optional<std::int64_t> microsecondes(std::string_view texte);

// The UTC form the application writes: milliseconds always, microseconds only when they are
// not zero, then "Z" (2025-03-09T07:41:05.123Z, 2025-03-09T07:41:05.123456Z).
std::string texteUtc(std::int64_t microsecondes);

// The current instant.
std::int64_t maintenant();

} // namespace Horodatage
