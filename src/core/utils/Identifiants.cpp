/*
 * Builds random UUIDs and checks identifiers by their form alone.
 */
#include "Identifiants.h"

#include "core/utils/CodeSimple.h"

#include <QRandomGenerator>

#include <array>

namespace Identifiants {
QString genererUuid()
{
    std::array<quint32, 4> mots{};
    QRandomGenerator::system()->fillRange(mots.data(), mots.size());
    std::array<quint8, 16> octets{};
    // Each word gives four bytes, lowest first: byte 6 is bits 16 to 23 of word 1.
    for (std::size_t i = 0; i < octets.size(); ++i)
        octets[i] = quint8(mots[i / 4] >> (8 * (i % 4)));
    // The mask keeps the random low half: 0xAB becomes 0x4B.
    octets[6] = quint8((octets[6] & 0x0F) | 0x40); // version 4
    octets[8] = quint8((octets[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char chiffres[] = "0123456789abcdef";
    QString texte;
    texte.reserve(36);
    for (std::size_t i = 0; i < octets.size(); ++i) {
        // Counted in bytes: these hyphens land at characters 8, 13, 18 and 23, where estUuid()
        // expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            texte.append(QLatin1Char('-'));
        texte.append(QLatin1Char(chiffres[octets[i] >> 4]));
        texte.append(QLatin1Char(chiffres[octets[i] & 0x0F]));
    }
    return texte;
}

bool estIdentifiantSimple(const QString &identifiant)
{
    return estCodeSimple(identifiant, longueurMaximale);
}

// Accepts upper case too, and does not look at the version or variant digits.
bool estUuid(QStringView identifiant)
{
    if (identifiant.size() != 36)
        return false;
    for (qsizetype i = 0; i < identifiant.size(); ++i) {
        const char16_t u = identifiant.at(i).unicode();
        const bool tiret = i == 8 || i == 13 || i == 18 || i == 23;
        const bool chiffre = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (tiret ? u != u'-' : !chiffre)
            return false;
    }
    return true;
}
} // namespace Identifiants
