#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The one rule of the word search: what a searched text is compared as, and what counts as a
// match. The SQL query, the in-memory copy, the index kept on disk and the emphasis of the
// results all follow it:
//   - the text is searched as a substring; ASCII letters match in either case, other letters
//     only themselves (as SQL's LIKE folds case);
//   - the apostrophes ' ’ ‘ ʼ are one character;
//   - when accents are ignored, every character is decomposed and its combining marks dropped,
//     so "é", "ẹ" and "e" compare equal; letters of their own (ɛ, ɔ, ŋ, ɓ, ɗ) stay themselves.
// Pure functions, safe on any thread.
class CorrespondanceTexte
{
public:
    explicit CorrespondanceTexte(bool ignorerAccents = false)
        : m_ignorerAccents(ignorerAccents)
    {}

    bool ignorerAccents() const { return m_ignorerAccents; }

    // The other apostrophes, as Unicode code points (the SQL side spells them with char()).
    static constexpr char32_t autresApostrophes[] = {U'\u2019', U'\u2018', U'\u02BC'};
    // Each apostrophe becomes "'", one UTF-16 unit for one, so positions in the result are
    // those in `texte`.
    static QString apostrophesUnifiees(QString texte);
    // The same on UTF-8 bytes (the result may be shorter).
    static QByteArray apostrophesUnifiees(QByteArray utf8);

    // Each character decomposed and its combining marks (accents, tone marks) dropped.
    static QString sansAccents(const QString &texte);
    // The same, giving for each character of the result the position in `texte` of the
    // character it came from (for emphasis on the printed text).
    static QString sansAccents(const QString &texte, QList<qsizetype> &positions);

    // True when `texte` holds a character that the SQL pattern gives a meaning of its own
    // ("%", "_") or that no copy can hold (NUL): only the SQL query answers it.
    static bool demandeSql(const QString &texte);

    // `texte` as it is compared: UTF-8, ASCII letters lower-cased, apostrophes unified,
    // accents dropped when ignored. A text matches when its form holds the term's form.
    QByteArray forme(const QString &texte) const;
    bool correspond(const QString &texte, const QString &terme) const;

    // Bytes of a compared form that end a word in the index kept on disk: ASCII white space
    // and punctuation but the apostrophe. A term whose form holds none lies inside one word
    // of every text it matches, so looking it up among the words finds every match.
    static bool separeMots(char octet);

    // Where the term occurs in `texte`, for emphasis: positions in `texte` itself, the
    // occurrences in order and not overlapping. Letters compare case-insensitively (in any
    // script: this only marks what the search found), apostrophes as one; when accents are
    // ignored an occurrence takes in the marks of its letters. Empty for a blank term.
    struct Occurrence
    {
        qsizetype debut = 0;
        qsizetype fin = 0; // past the last character

        bool operator==(const Occurrence &) const = default;
    };
    QList<Occurrence> occurrences(const QString &texte, const QString &terme) const;

private:
    bool m_ignorerAccents = false;
};
