#pragma once

#include <span>

// One verse of the verse-of-the-day rotation, as first written into versets_rotation.
struct VersetRotationSeed
{
    int livreId; // book id in the Bible packs (40..66: all New Testament)
    const char *livreAbreviation; // book abbreviation ("jo", "1co")
    int chapitre;
    int verset;
};

namespace SeedVersetsRotation {
// The 91 verses in rotation order: ordre_rotation is the position in this list plus one.
std::span<const VersetRotationSeed> versets();
} // namespace SeedVersetsRotation
