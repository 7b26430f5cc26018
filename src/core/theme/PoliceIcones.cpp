/*
 * Turns a code point into a vector outline by reading the embedded font with FreeType, and keeps
 * each outline for the life of the process. The free function trace() takes the lock, looks in its
 * cache and, on a miss, asks the single Police object, which is built at the first miss from the
 * bytes donneesPolice() holds. A font that cannot be read or opened gives empty paths, not an
 * error to the caller.
 */
#include "PoliceIcones.h"

#include "core/utils/Logging.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QResource>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace PoliceIcones {
namespace {
const QByteArray &donneesPolice()
{
    // Neither fromRawData nor FT_New_Memory_Face copies the bytes, so they must outlive the face.
    // Police calls this function in its constructor: the array is therefore finished first and
    // destroyed after the static Police.
    static const QByteArray donnees = [] {
        const QResource ressource(QStringLiteral(":/sefalu/fonts/MaterialIcons-Regular.ttf"));
        QByteArray lues;
        // Stored uncompressed in the program: read in place.
        if (ressource.isValid() && ressource.compressionAlgorithm() == QResource::NoCompression)
            lues = QByteArray::fromRawData(reinterpret_cast<const char *>(ressource.data()), ressource.size());
        else if (QFile fichier(ressource.absoluteFilePath()); fichier.open(QIODevice::ReadOnly))
            lues = fichier.readAll();
        if (lues.isEmpty())
            qCWarning(lcTheme) << "The Material icon font could not be read: icons will be blank";
        return lues;
    }();
    return donnees;
}

// The font opened with FreeType alone: a font engine would first ask the system's font
// configuration how to render it, which costs more than reading every icon the window
// shows. Used under the cache's lock only (a FreeType face is not thread-safe).
class Police
{
public:
    Police()
    {
        const QByteArray &donnees = donneesPolice();
        if (donnees.isEmpty() || FT_Init_FreeType(&m_bibliotheque) != 0)
            return;
        if (FT_New_Memory_Face(m_bibliotheque, reinterpret_cast<const FT_Byte *>(donnees.constData()),
                               FT_Long(donnees.size()), 0, &m_face) != 0 ||
            !FT_IS_SCALABLE(m_face)) {
            qCWarning(lcTheme) << "The Material icon font could not be opened: icons will be blank";
            // A null face is what trace() tests to answer an empty path.
            m_face = nullptr;
        }
    }
    ~Police()
    {
        // The face goes first: closing the library also frees its faces, so the reverse order
        // would free this one twice.
        if (m_face)
            FT_Done_Face(m_face);
        if (m_bibliotheque)
            FT_Done_FreeType(m_bibliotheque);
    }
    // A copy would release the same FreeType handles a second time.
    Police(const Police &) = delete;
    Police &operator=(const Police &) = delete;

    QPainterPath trace(char16_t codepoint) const
    {
        if (!m_face)
            return {};
        const FT_UInt glyphe = FT_Get_Char_Index(m_face, codepoint);
        // Index 0 is the font's "missing glyph" drawing, refused so that an unknown code point
        // stays blank. FT_LOAD_NO_SCALE gives font units, so no character size has to be set
        // beforehand.
        if (glyphe == 0 ||
            FT_Load_Glyph(m_face, glyphe, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            m_face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return {};

        // Font units, y up from the baseline, into em units, y down from the ascent line.
        struct Contexte
        {
            QPainterPath chemin;
            qreal em;
            qreal ascent;
            // With an em of 1000 units and an ascender of 800, the font point (500, 200) becomes
            // (0.5, 0.6), and the baseline lies at y = 0.8.
            QPointF point(const FT_Vector *v) const { return {v->x / em, ascent - v->y / em}; }
        } contexte{{}, qreal(m_face->units_per_EM), qreal(m_face->ascender) / m_face->units_per_EM};
        // Overlapping contours drawn in the same direction stay filled; the default odd-even rule
        // would punch holes in them.
        contexte.chemin.setFillRule(Qt::WindingFill);

        // FreeType takes plain function pointers, so the lambdas capture nothing and receive the
        // Contexte through the last argument. A return value other than 0 would stop the
        // decomposition.
        static const FT_Outline_Funcs fonctions = {
            [](const FT_Vector *vers, void *c) {
                auto &ctx = *static_cast<Contexte *>(c);
                // Each contour is closed: the outlined icons stroke it.
                if (ctx.chemin.elementCount() > 0)
                    ctx.chemin.closeSubpath();
                ctx.chemin.moveTo(ctx.point(vers));
                return 0;
            },
            [](const FT_Vector *vers, void *c) {
                auto &ctx = *static_cast<Contexte *>(c);
                ctx.chemin.lineTo(ctx.point(vers));
                return 0;
            },
            [](const FT_Vector *controle, const FT_Vector *vers, void *c) {
                auto &ctx = *static_cast<Contexte *>(c);
                ctx.chemin.quadTo(ctx.point(controle), ctx.point(vers));
                return 0;
            },
            [](const FT_Vector *controle1, const FT_Vector *controle2, const FT_Vector *vers, void *c) {
                auto &ctx = *static_cast<Contexte *>(c);
                ctx.chemin.cubicTo(ctx.point(controle1), ctx.point(controle2), ctx.point(vers));
                return 0;
            },
            0,
            0,
        };
        if (FT_Outline_Decompose(&m_face->glyph->outline, &fonctions, &contexte) != 0)
            return {};
        // A contour is closed when the next one starts; the last has no successor, so it is closed
        // here.
        contexte.chemin.closeSubpath();
        return contexte.chemin;
    }

private:
    FT_Library m_bibliotheque = nullptr;
    FT_Face m_face = nullptr;
};
} // namespace

bool disponible()
{
    return !donneesPolice().isEmpty();
}

QPainterPath trace(char16_t codepoint)
{
    static QMutex verrou;
    static QHash<char16_t, QPainterPath> traces;
    // Held while the glyph is traced too, since the lock protects the face as well as the cache.
    const QMutexLocker garde(&verrou);
    auto it = traces.constFind(codepoint);
    if (it == traces.constEnd()) {
        static const Police police;
        // Empty outlines are stored as well, so a code point the font lacks is looked up only
        // once.
        it = traces.insert(codepoint, police.trace(codepoint));
    }
    return *it;
}
} // namespace PoliceIcones
