#include "PoliceIcones.h"

#include "core/utils/Logging.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRawFont>

namespace PoliceIcones {
namespace {
// Outlines are taken at this size without hinting, then scaled: the same shape at every size.
constexpr qreal kTailleReference = 96;

const QByteArray &donneesPolice()
{
    static const QByteArray donnees = [] {
        QFile fichier(QStringLiteral(":/sefalu/fonts/MaterialIcons-Regular.ttf"));
        QByteArray lues = fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
        if (lues.isEmpty())
            qCWarning(lcTheme) << "The Material icon font could not be read: icons will be blank";
        return lues;
    }();
    return donnees;
}

QPainterPath lireTrace(char16_t codepoint)
{
    // A font engine belongs to the thread that made it: icons are painted on the GUI thread
    // or on the scene graph's render thread.
    thread_local const QRawFont police(donneesPolice(), kTailleReference, QFont::PreferNoHinting);
    if (!police.isValid())
        return {};
    const QList<quint32> indices = police.glyphIndexesForString(QString(QChar(codepoint)));
    if (indices.isEmpty() || indices.constFirst() == 0)
        return {};
    QPainterPath chemin = police.pathForGlyph(indices.constFirst());
    chemin.translate(0, police.ascent());
    return QTransform::fromScale(1 / kTailleReference, 1 / kTailleReference).map(chemin);
}
} // namespace

bool disponible()
{
    return !donneesPolice().isEmpty();
}

QPainterPath trace(char16_t codepoint)
{
    static QMutex verrou;
    static QHash<char16_t, QPainterPath> traces;
    const QMutexLocker garde(&verrou);
    auto it = traces.constFind(codepoint);
    if (it == traces.constEnd())
        it = traces.insert(codepoint, lireTrace(codepoint));
    return *it;
}
} // namespace PoliceIcones
