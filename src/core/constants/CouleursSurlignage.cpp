/*
 * Keeps the highlight palette in one constant table, from which the key list and the colour
 * lookups are all derived, so they share its order and content.
 */
#include "CouleursSurlignage.h"

#include <array>

namespace {
constexpr std::array<CouleurSurlignage, 4> kPalette{{
    {"jaune", 0xFFFFF176},
    {"vert", 0xFFAED581},
    {"bleu", 0xFF81D4FA},
    {"rose", 0xFFF48FB1},
}};
} // namespace

std::span<const CouleurSurlignage> CouleursSurlignage::palette()
{
    return kPalette;
}

std::optional<QColor> CouleursSurlignage::couleur(const std::optional<QString> &cle)
{
    if (!cle)
        return std::nullopt;
    for (const CouleurSurlignage &entree : kPalette) {
        // The match is exact and case-sensitive: "vert" is found, "Vert" is not.
        if (*cle == QLatin1StringView(entree.cle))
            return QColor::fromRgba(entree.argb);
    }
    return std::nullopt;
}

QStringList CouleursSurlignage::cles()
{
    QStringList cles;
    for (const CouleurSurlignage &entree : kPalette)
        cles.append(QLatin1StringView(entree.cle));
    return cles;
}

QVariant CouleursSurlignage::couleurPour(const QVariant &cle) const
{
    // Checked before toString(), which would also turn numbers into text. The invalid QVariant
    // becomes undefined in QML.
    if (cle.typeId() != QMetaType::QString)
        return {};
    const auto trouvee = couleur(cle.toString());
    return trouvee ? QVariant(*trouvee) : QVariant();
}
