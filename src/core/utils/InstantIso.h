#pragma once

// Plain C++ on purpose: the content server compiles this file too, so that the app and the
// server read the challenge API's date-times by the same rule.

#include <cstdint>
#include <optional>
#include <string_view>

// ISO-8601 date-times as the challenge data stores and exchanges them, and the instants they
// name, counted in microseconds since 1970-01-01T00:00:00Z.
namespace InstantIso {

struct Lecture
{
    // The instant, a text without zone being taken as UTC.
    std::int64_t microsecondes = 0;
    // False for a text without "Z" or offset.
    bool avecZone = false;
};

// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction ("." or ",", any number of digits,
// kept to the microsecond, the rest dropped) and an optional zone: "Z", "+HH:MM", "+HHMM" or
// "+HH" (or "-"). A date-time without zone is in UTC: a reader of the wire format cannot know
// the zone its writer meant, and every reader must agree on the instant. Nothing when the text
// is not such a date-time (a date alone is not one) or names no real day.
std::optional<Lecture> lire(std::string_view texte);

// The instant of `texte` by the rule above.
std::optional<std::int64_t> microsecondes(std::string_view texte);

} // namespace InstantIso
