#pragma once

#include <QString>
#include <QStringView>

// Turns the raw OSIS markup of one verse into the plain text a reader sees.
// A small tag scanner, not an XML parser: an entry may close elements that an earlier
// verse opened, or open some that a later verse closes.
//  - notes, speaker labels and non-canonical titles go with their content (a space stays
//    when a note sat between two words);
//  - canonical titles (psalm superscriptions) keep their text, unless asked to drop them;
//  - poetry lines, paragraphs and other blocks become a space;
//  - everything after the end of the chapter (colophons, appendices) is cut;
//  - entities are decoded, USFM leftovers and pilcrows removed, whitespace collapsed.
class VerseMarkupCleaner
{
public:
    enum class TitresCanoniques { Garder, Supprimer };

    static QString nettoyer(QStringView brut, TitresCanoniques titres = TitresCanoniques::Garder);
};
