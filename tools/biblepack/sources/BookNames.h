#pragma once

#include <QString>

#include <array>

// Book names of one Bible language, by canonical book id (1..66).
class BookNames
{
public:
    static BookNames anglais();
    static BookNames francais();
    // A SWORD locale file ("I Kings=1 Rois" lines in its [Text] section), UTF-8 only.
    // Books the file does not name keep their French name.
    static BookNames depuisLocaleSword(const QString &path);
    // "en", "fr", or the path of a locale file, as given on the command line.
    static BookNames depuisOption(const QString &option);

    QString nom(int livreId) const;

private:
    BookNames() = default;
    std::array<QString, 66> m_noms;
};
