#pragma once

#include <QString>
#include <QVariantMap>

#include <nlohmann/json_fwd.hpp>

// A document of the content server's list: a short tract or a longer book, a PDF that the
// system opens from its URL. Immutable record.
class Traite
{
public:
    static inline const QString typeTraite = QStringLiteral("traite");
    static inline const QString typeLivre = QStringLiteral("livre");

    QString id;
    QString titre;
    QString langue; // language code of the document ("fr", "en")
    QString url; // absolute URL of the PDF
    QString type = typeTraite; // "traite", "livre", or any other text the server gives

    // One element of the list file. Throws InvalidInputError unless it is an object whose
    // "id", "titre", "langue" and "url" are strings and whose "type", when present and not
    // null, is a string.
    static Traite fromJson(const nlohmann::json &element);

    // The map the screens read: id, titre, langue, url, type.
    QVariantMap toQml() const;

    bool operator==(const Traite &) const = default;
};
