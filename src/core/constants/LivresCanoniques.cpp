/*
 * Keeps the table of books as compile-time data and serves lookups over it. Searches by text share
 * one linear scan that stops at the first match, while a lookup by number indexes the table
 * directly. Results are pointers or a span into this static storage, so they stay valid for the
 * whole run and must not be freed. A lookup that finds nothing returns a null pointer, which
 * callers have to test.
 */
#include "LivresCanoniques.h"

#include <array>

namespace {
// Row order matters: the row at index i must carry id i + 1, because parId turns an id straight
// into an index. Matthew, id 40, sits at index 39 and must stay the first "NT" row to agree with
// premierLivreNouveauTestament. A missing row would still compile and leave a zeroed last element,
// whereas one row too many is rejected. The three lookup columns hold ASCII only, as they are read
// as Latin-1; the French names have accents and cannot be read that way.
constexpr std::array<LivreCanonique, 66> kLivres{{
    {1, "Gen", "gn", "AT", 50, "Genesis", "Genesis", "Genèse"},
    {2, "Exod", "ex", "AT", 40, "Exodus", "Exodus", "Exode"},
    {3, "Lev", "lv", "AT", 27, "Leviticus", "Leviticus", "Lévitique"},
    {4, "Num", "nb", "AT", 36, "Numbers", "Numbers", "Nombres"},
    {5, "Deut", "dt", "AT", 34, "Deuteronomy", "Deuteronomy", "Deutéronome"},
    {6, "Josh", "js", "AT", 24, "Joshua", "Joshua", "Josué"},
    {7, "Judg", "jg", "AT", 21, "Judges", "Judges", "Juges"},
    {8, "Ruth", "rt", "AT", 4, "Ruth", "Ruth", "Ruth"},
    {9, "1Sam", "1s", "AT", 31, "I Samuel", "1 Samuel", "1 Samuel"},
    {10, "2Sam", "2s", "AT", 24, "II Samuel", "2 Samuel", "2 Samuel"},
    {11, "1Kgs", "1r", "AT", 22, "I Kings", "1 Kings", "1 Rois"},
    {12, "2Kgs", "2r", "AT", 25, "II Kings", "2 Kings", "2 Rois"},
    {13, "1Chr", "1ch", "AT", 29, "I Chronicles", "1 Chronicles", "1 Chroniques"},
    {14, "2Chr", "2ch", "AT", 36, "II Chronicles", "2 Chronicles", "2 Chroniques"},
    {15, "Ezra", "esd", "AT", 10, "Ezra", "Ezra", "Esdras"},
    {16, "Neh", "ne", "AT", 13, "Nehemiah", "Nehemiah", "Néhémie"},
    {17, "Esth", "est", "AT", 10, "Esther", "Esther", "Esther"},
    {18, "Job", "jb", "AT", 42, "Job", "Job", "Job"},
    {19, "Ps", "ps", "AT", 150, "Psalms", "Psalms", "Psaumes"},
    {20, "Prov", "pr", "AT", 31, "Proverbs", "Proverbs", "Proverbes"},
    {21, "Eccl", "ec", "AT", 12, "Ecclesiastes", "Ecclesiastes", "Ecclésiaste"},
    {22, "Song", "ct", "AT", 8, "Song of Solomon", "Song of Solomon", "Cantique des cantiques"},
    {23, "Isa", "es", "AT", 66, "Isaiah", "Isaiah", "Ésaïe"},
    {24, "Jer", "jr", "AT", 52, "Jeremiah", "Jeremiah", "Jérémie"},
    {25, "Lam", "lm", "AT", 5, "Lamentations", "Lamentations", "Lamentations"},
    {26, "Ezek", "ez", "AT", 48, "Ezekiel", "Ezekiel", "Ézéchiel"},
    {27, "Dan", "dn", "AT", 12, "Daniel", "Daniel", "Daniel"},
    {28, "Hos", "os", "AT", 14, "Hosea", "Hosea", "Osée"},
    {29, "Joel", "jl", "AT", 3, "Joel", "Joel", "Joël"},
    {30, "Amos", "am", "AT", 9, "Amos", "Amos", "Amos"},
    {31, "Obad", "ab", "AT", 1, "Obadiah", "Obadiah", "Abdias"},
    {32, "Jonah", "jon", "AT", 4, "Jonah", "Jonah", "Jonas"},
    {33, "Mic", "mi", "AT", 7, "Micah", "Micah", "Michée"},
    {34, "Nah", "na", "AT", 3, "Nahum", "Nahum", "Nahum"},
    {35, "Hab", "ha", "AT", 3, "Habakkuk", "Habakkuk", "Habacuc"},
    {36, "Zeph", "so", "AT", 3, "Zephaniah", "Zephaniah", "Sophonie"},
    {37, "Hag", "ag", "AT", 2, "Haggai", "Haggai", "Aggée"},
    {38, "Zech", "za", "AT", 14, "Zechariah", "Zechariah", "Zacharie"},
    {39, "Mal", "ml", "AT", 4, "Malachi", "Malachi", "Malachie"},
    {40, "Matt", "mt", "NT", 28, "Matthew", "Matthew", "Matthieu"},
    {41, "Mark", "mc", "NT", 16, "Mark", "Mark", "Marc"},
    {42, "Luke", "lc", "NT", 24, "Luke", "Luke", "Luc"},
    {43, "John", "jo", "NT", 21, "John", "John", "Jean"},
    {44, "Acts", "ac", "NT", 28, "Acts", "Acts", "Actes"},
    {45, "Rom", "rm", "NT", 16, "Romans", "Romans", "Romains"},
    {46, "1Cor", "1co", "NT", 16, "I Corinthians", "1 Corinthians", "1 Corinthiens"},
    {47, "2Cor", "2co", "NT", 13, "II Corinthians", "2 Corinthians", "2 Corinthiens"},
    {48, "Gal", "gl", "NT", 6, "Galatians", "Galatians", "Galates"},
    {49, "Eph", "ep", "NT", 6, "Ephesians", "Ephesians", "Éphésiens"},
    {50, "Phil", "ph", "NT", 4, "Philippians", "Philippians", "Philippiens"},
    {51, "Col", "col", "NT", 4, "Colossians", "Colossians", "Colossiens"},
    {52, "1Thess", "1th", "NT", 5, "I Thessalonians", "1 Thessalonians", "1 Thessaloniciens"},
    {53, "2Thess", "2th", "NT", 3, "II Thessalonians", "2 Thessalonians", "2 Thessaloniciens"},
    {54, "1Tim", "1tm", "NT", 6, "I Timothy", "1 Timothy", "1 Timothée"},
    {55, "2Tim", "2tm", "NT", 4, "II Timothy", "2 Timothy", "2 Timothée"},
    {56, "Titus", "tt", "NT", 3, "Titus", "Titus", "Tite"},
    {57, "Phlm", "phm", "NT", 1, "Philemon", "Philemon", "Philémon"},
    {58, "Heb", "hb", "NT", 13, "Hebrews", "Hebrews", "Hébreux"},
    {59, "Jas", "jm", "NT", 5, "James", "James", "Jacques"},
    {60, "1Pet", "1pi", "NT", 5, "I Peter", "1 Peter", "1 Pierre"},
    {61, "2Pet", "2pi", "NT", 3, "II Peter", "2 Peter", "2 Pierre"},
    {62, "1John", "1jo", "NT", 5, "I John", "1 John", "1 Jean"},
    {63, "2John", "2jo", "NT", 1, "II John", "2 John", "2 Jean"},
    {64, "3John", "3jo", "NT", 1, "III John", "3 John", "3 Jean"},
    {65, "Jude", "jd", "NT", 1, "Jude", "Jude", "Jude"},
    {66, "Rev", "ap", "NT", 22, "Revelation of John", "Revelation", "Apocalypse"},
}};

// `key` is a predicate called on one row at a time, not a value to compare. With a key that occurs
// twice, the later row could never be found.
template<typename Key>
const LivreCanonique *trouver(Key key)
{
    // The loop variable has to be a reference: the address returned below must be that of the
    // table row, not of a copy that dies with the loop.
    for (const auto &livre : kLivres) {
        if (key(livre))
            return &livre;
    }
    return nullptr;
}
} // namespace

namespace LivresCanoniques {
// Gives a view in table order without copying a row.
std::span<const LivreCanonique> tous()
{
    return kLivres;
}

const LivreCanonique *parId(int id)
{
    // The range is tested before the subtraction and the cast, so 0, negative ids and 67 give null
    // instead of an index outside the array. Id 66 reads index 65, "Rev".
    return id >= 1 && id <= int(kLivres.size()) ? &kLivres[std::size_t(id - 1)] : nullptr;
}

// The comparison is exact and case-sensitive: "Gen" finds the first row, "gen" finds none. An
// empty string matches no row.
const LivreCanonique *parOsis(QStringView osis)
{
    return trouver([osis](const LivreCanonique &l) { return osis == QLatin1StringView(l.osis); });
}

// Expects the lower-case key as stored: "1s" finds 1 Samuel, "1S" gives null.
const LivreCanonique *parAbreviation(QStringView abreviation)
{
    return trouver([abreviation](const LivreCanonique &l) { return abreviation == QLatin1StringView(l.abreviation); });
}

// Matches the `nomSword` column, which differs from the English display name for numbered books
// and the last one: "I Samuel" and "Revelation of John" are found, "1 Samuel" and "Revelation" are
// not.
const LivreCanonique *parNomSword(QStringView nom)
{
    return trouver([nom](const LivreCanonique &l) { return nom == QLatin1StringView(l.nomSword); });
}
} // namespace LivresCanoniques
