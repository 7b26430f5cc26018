#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

// Where each verse starts in a chapter's audio.
struct DebutVerset
{
    int verset = 0;
    std::chrono::milliseconds debut{0};

    bool operator==(const DebutVerset &) const = default;
};

// The verse timings of one chapter's audio, "<chapitre>.json" beside its "<chapitre>.opus":
//
//   {"version": 1, "versets": [{"verset": 1, "debut_ms": 0}, {"verset": 2, "debut_ms": 5230}, …]}
//
// Verse numbers are the Bible pack's, in order; a verse may be missing. Other keys are
// ignored. A file that is not exactly this is refused whole: playback then goes on without it.
class MinutageVersets
{
public:
    // A chapter's timings are a few kilobytes (about 35 bytes a verse); anything past this is
    // not one.
    static constexpr qint64 octetsMax = 256 * 1024;

    // The form of the file alone. Throws InvalidInputError saying what is wrong: not JSON,
    // another version, no verse, a verse number under 1 or not after the previous one, a
    // start that is negative or not after the previous one, or more bytes than octetsMax.
    static MinutageVersets depuisJson(const QByteArray &octets);
    QByteArray versJson() const;

    // Why these timings do not fit the chapter they came with, or nothing when they do: each
    // verse must be one of `versets` (the chapter's), and each start before `duree` (the
    // audio's length; not checked while it is zero, not yet known).
    std::optional<QString> defautPour(const QSet<int> &versets, std::chrono::milliseconds duree) const;

    // The verse being heard at `position`: the last one started by then; 0 before the first.
    int versetA(std::chrono::milliseconds position) const;
    // Where `verset` starts; nothing when the timings do not list it.
    std::optional<std::chrono::milliseconds> debutDe(int verset) const;

    const QList<DebutVerset> &debuts() const { return m_debuts; }
    bool estVide() const { return m_debuts.isEmpty(); }

    MinutageVersets() = default;
    explicit MinutageVersets(QList<DebutVerset> debuts)
        : m_debuts(std::move(debuts))
    {}

private:
    QList<DebutVerset> m_debuts;
};
