/*
 * Turns an icon name into a font glyph and paints that glyph as a vector path in the item's
 * colour. A static table maps each name to a filled and an outlined code point. The setters store
 * a value, signal the change and ask for a repaint, and paint() then looks the name up again to
 * choose between filling and outlining. An unknown name resolves to code point 0, which paint()
 * takes as nothing to draw.
 */
#include "Icone.h"

#include "core/utils/Logging.h"

#include "core/theme/PoliceIcones.h"

#include <QHash>
#include <QPainter>

namespace {
// The zero defaults matter: QHash::value() returns a default-built Glyphe for a name that is not
// in the table, and that is how an unknown icon comes out as code point 0.
struct Glyphe
{
    char16_t plein = 0;
    // The outlined form: another glyph of the font, the same glyph for line icons,
    // or 0 to draw the outline of the filled glyph.
    char16_t contour = 0;
};

// The icons the screens use, with their code points in the font's codepoint list.
// Add a line here to use another one.
const QHash<QString, Glyphe> &glyphes()
{
    // Built on the first call and shared by every icon after that. The second number decides the
    // outlined form: "notifications" switches from 0xe7f4 to 0xe7f5, "menu" keeps 0xe5d2, and
    // "home" has 0, so paint() strokes the edge of 0xe88a.
    static const QHash<QString, Glyphe> table{
        {QStringLiteral("menu"), {0xe5d2, 0xe5d2}},
        {QStringLiteral("home"), {0xe88a, 0}},
        {QStringLiteral("menu_book"), {0xea19, 0}},
        {QStringLiteral("auto_stories"), {0xe666, 0}},
        {QStringLiteral("book"), {0xe865, 0}},
        {QStringLiteral("library_books"), {0xe02f, 0}},
        {QStringLiteral("checklist"), {0xe6b1, 0xe6b1}},
        {QStringLiteral("search"), {0xe8b6, 0xe8b6}},
        {QStringLiteral("settings"), {0xe8b8, 0}},
        {QStringLiteral("dark_mode"), {0xe51c, 0}},
        {QStringLiteral("light_mode"), {0xe518, 0}},
        {QStringLiteral("notifications"), {0xe7f4, 0xe7f5}},
        {QStringLiteral("language"), {0xe894, 0xe894}},
        {QStringLiteral("download"), {0xf090, 0xf090}},
        {QStringLiteral("emoji_events"), {0xea23, 0}},
        {QStringLiteral("chat"), {0xe0b7, 0xe0cb}},
        {QStringLiteral("local_fire_department"), {0xef55, 0}},
        {QStringLiteral("favorite"), {0xe87d, 0xe87e}},
        {QStringLiteral("schedule"), {0xe8b5, 0xe8b5}},
        {QStringLiteral("chevron_right"), {0xe5cc, 0xe5cc}},
        {QStringLiteral("arrow_back"), {0xe5c4, 0xe5c4}},
        {QStringLiteral("expand_more"), {0xe5cf, 0xe5cf}},
        {QStringLiteral("check"), {0xe5ca, 0xe5ca}},
        {QStringLiteral("close"), {0xe5cd, 0xe5cd}},
        {QStringLiteral("share"), {0xe80d, 0}},
        {QStringLiteral("content_copy"), {0xe14d, 0}},
        {QStringLiteral("play_arrow"), {0xe037, 0}},
        {QStringLiteral("headphones"), {0xe310, 0}},
        {QStringLiteral("play_circle"), {0xe038, 0}},
        {QStringLiteral("pause_circle"), {0xe035, 0}},
        {QStringLiteral("error_outline"), {0xe001, 0xe001}},
        {QStringLiteral("bedtime"), {0xef44, 0}},
        {QStringLiteral("timer"), {0xe425, 0xe425}},
        {QStringLiteral("pause"), {0xe034, 0}},
        {QStringLiteral("delete_outline"), {0xe92e, 0xe92e}},
        {QStringLiteral("account_balance"), {0xe84f, 0}},
        {QStringLiteral("description"), {0xe873, 0}},
        {QStringLiteral("open_in_new"), {0xe89e, 0xe89e}},
        {QStringLiteral("refresh"), {0xe5d5, 0xe5d5}},
        {QStringLiteral("arrow_upward"), {0xe5d8, 0xe5d8}},
        {QStringLiteral("arrow_downward"), {0xe5db, 0xe5db}},
        {QStringLiteral("info"), {0xe88e, 0xe88f}},
        {QStringLiteral("format_color_reset"), {0xe23b, 0}},
        {QStringLiteral("format_color_fill"), {0xe23a, 0}},
        {QStringLiteral("text_decrease"), {0xeadd, 0xeadd}},
        {QStringLiteral("text_increase"), {0xeae2, 0xeae2}},
        {QStringLiteral("add"), {0xe145, 0xe145}},
        {QStringLiteral("edit"), {0xe3c9, 0}},
        {QStringLiteral("tune"), {0xe429, 0xe429}},
        {QStringLiteral("search_off"), {0xea76, 0xea76}},
        {QStringLiteral("filter_alt_off"), {0xeb32, 0}},
        {QStringLiteral("sync"), {0xe627, 0xe627}},
        {QStringLiteral("cloud_upload"), {0xe2c3, 0}},
        {QStringLiteral("event"), {0xe878, 0}},
        {QStringLiteral("near_me"), {0xe569, 0xe569}},
        {QStringLiteral("vertical_split"), {0xe949, 0xe949}},
    };
    return table;
}
} // namespace

Icone::Icone(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // m_taille already holds its default of 24 here, so an icon with no size given asks its layout
    // for 24 by 24.
    setImplicitSize(m_taille, m_taille);
}

char16_t Icone::codepoint(const QString &nom)
{
    return glyphes().value(nom).plein;
}

void Icone::setNom(const QString &nom)
{
    if (nom == m_nom)
        return;
    // An unknown name is stored as well, so setting it a second time returns above and does not
    // warn again.
    m_nom = nom;
    // Set before nomChanged is emitted, because `valide` is computed from the code point and
    // shares that signal: a handler must find both values up to date.
    m_codepoint = codepoint(nom);
    // An empty name is a normal way to show no icon and gives no warning.
    if (!m_codepoint && !nom.isEmpty())
        qCWarning(lcIcone) << "Unknown icon" << nom;
    Q_EMIT nomChanged();
    update();
}

void Icone::setContour(bool contour)
{
    if (contour == m_contour)
        return;
    m_contour = contour;
    Q_EMIT contourChanged();
    update();
}

void Icone::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void Icone::setTaille(qreal taille)
{
    // The comparison is relative, so a difference of mere rounding causes neither a signal nor a
    // new layout.
    if (qFuzzyCompare(taille, m_taille))
        return;
    m_taille = taille;
    // Only the implicit size follows `taille`. An item given an explicit width and height keeps
    // them, and paint() draws to those.
    setImplicitSize(taille, taille);
    Q_EMIT tailleChanged();
    update();
}

void Icone::paint(QPainter *painter)
{
    if (!m_codepoint)
        return;
    // Only the filled code point is cached in m_codepoint, so the outlined one is fetched from the
    // table here.
    const Glyphe glyphe = glyphes().value(m_nom);
    // Stroking is the fallback for an outlined icon without a glyph of its own; in that case
    // aDessiner below is the filled glyph, whose edge is traced.
    const bool tracerContour = m_contour && glyphe.contour == 0;
    const char16_t aDessiner = m_contour && glyphe.contour != 0 ? glyphe.contour : glyphe.plein;

    QPainterPath chemin = PoliceIcones::trace(aDessiner);
    if (chemin.isEmpty())
        return;
    // The path is scaled by the shorter side and centred along the longer one, which keeps the
    // icon square. In an item 40 wide and 24 high, cote is 24 and the shift is 8 across and 0
    // down. The scaling applies to the points before the shift, so the shift stays in item pixels.
    const qreal cote = qMin(width(), height());
    chemin = QTransform::fromTranslate((width() - cote) / 2, (height() - cote) / 2).scale(cote, cote).map(chemin);

    painter->setRenderHint(QPainter::Antialiasing);
    if (tracerContour) {
        // The band just inside the silhouette, a twelfth of the size wide: the 2-pixel
        // line of the outlined set at 24 pixels, without growing the icon.
        QPen trait(m_color, cote / 6);
        trait.setJoinStyle(Qt::MiterJoin);
        // A stroke is centred on the edge, so half of it falls outside the shape. Clipping to the
        // shape removes that half: at 24 pixels the pen is 4 wide and 2 remain. The clip must be
        // set before the stroke is drawn.
        painter->setClipPath(chemin, Qt::IntersectClip);
        painter->strokePath(chemin, trait);
    } else {
        painter->fillPath(chemin, m_color);
    }
}
