#pragma once

#include <QtGlobal>

// The most bytes a whole-body call takes from the server, one figure per kind of answer.
// The body is counted while it arrives: an announced Content-Length over the figure is
// refused before a byte is read, a body that grows past it is cut there, so an answer
// never holds more than its figure in memory. Streamed downloads (Bibles, audio, the
// update package) go to a file and are not bounded here.
namespace LimitesCorps {
inline constexpr qint64 mio = 1024 * 1024;

// "/bibles.json", "/traites/traites.json", "/version.json": catalogues of a few hundred
// entries at most, a few kilobytes today.
inline constexpr qint64 documentJson = 1 * mio;

// The picture of the day: a JPEG shown behind a verse, a few hundred kilobytes.
inline constexpr qint64 image = 10 * mio;

// The push answer, the pull and the list of open challenges. The server sends at most
// 10 000 rows per pull (the reader asks again from where it stopped): a counter is about
// 220 bytes, a membership 130, a challenge 300 to 2 500 (title up to 200 characters,
// description up to 2 000). A full page of realistic rows is 2 to 4 MiB; 16 MiB still
// takes a page where every row is a challenge with a 1 300-character description.
inline constexpr qint64 synchronisationChallenges = 16 * mio;

// One challenge's leaderboard: about 200 bytes per participant (a pseudonym of up to 64
// characters, an identifier, a count and a date), so 4 MiB is some 20 000 participants.
inline constexpr qint64 classement = 4 * mio;
} // namespace LimitesCorps
