/*
 * Builds one QTextLayout from the pieces and paints it. A setter that changes a value, or a new
 * width, calls disposer, which joins the pieces into one text with format ranges, lays it out,
 * shortens it when it passes the line limit, then publishes the line count, the truncation flag
 * and the implicit height. paint only draws the stored layout, so a change shows once disposer has
 * run.
 */
#include "TexteSurligne.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTextLine>

#include <cmath>

namespace {
const QString points = QStringLiteral("…");
} // namespace

TexteSurligne::TexteSurligne(QQuickItem *parent)
    : QQuickPaintedItem(parent),
      m_font(QGuiApplication::font())
{}

TexteSurligne::~TexteSurligne() = default;

void TexteSurligne::setMorceaux(const QVariantList &morceaux)
{
    if (morceaux == m_morceaux)
        return;
    m_morceaux = morceaux;
    Q_EMIT morceauxChanged();
    disposer();
}

void TexteSurligne::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    Q_EMIT apparenceChanged();
    disposer();
}

void TexteSurligne::setCouleur(const QColor &couleur)
{
    if (couleur == m_couleur)
        return;
    m_couleur = couleur;
    Q_EMIT apparenceChanged();
    disposer();
}

void TexteSurligne::setCouleurTerme(const QColor &couleur)
{
    if (couleur == m_couleurTerme)
        return;
    m_couleurTerme = couleur;
    Q_EMIT apparenceChanged();
    disposer();
}

void TexteSurligne::setFondTerme(const QColor &couleur)
{
    if (couleur == m_fondTerme)
        return;
    m_fondTerme = couleur;
    Q_EMIT apparenceChanged();
    disposer();
}

void TexteSurligne::setMaximumLineCount(int lignes)
{
    // Clamped before the comparison, so setting -1 when there is no limit changes nothing.
    lignes = qMax(0, lignes);
    if (lignes == m_maximumLineCount)
        return;
    m_maximumLineCount = lignes;
    Q_EMIT apparenceChanged();
    disposer();
}

void TexteSurligne::geometryChange(const QRectF &nouvelle, const QRectF &ancienne)
{
    QQuickPaintedItem::geometryChange(nouvelle, ancienne);
    // Line breaks depend on the width alone. disposer sets the implicit height, which can change
    // the height and lead back here, so reacting to height would repeat the layout for nothing.
    if (nouvelle.width() != ancienne.width())
        disposer();
}

std::unique_ptr<QTextLayout> TexteSurligne::mettreEnLignes(const QString &texte,
                                                           const QList<QTextLayout::FormatRange> &formats) const
{
    auto layout = std::make_unique<QTextLayout>(texte, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->setCacheEnabled(true);
    const qreal largeur = qMax<qreal>(1, width());
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine ligne = layout->createLine(); ligne.isValid(); ligne = layout->createLine()) {
        // The width decides where the line ends, so it is set before the height is read and the
        // next line is created.
        ligne.setLineWidth(largeur);
        ligne.setPosition(QPointF(0, y));
        y += ligne.height();
    }
    layout->endLayout();
    return layout;
}

void TexteSurligne::disposer()
{
    QString texte;
    QList<QTextLayout::FormatRange> formats;
    for (const QVariant &element : std::as_const(m_morceaux)) {
        const QVariantMap morceau = element.toMap();
        const QString partie = morceau.value(QStringLiteral("texte")).toString();
        if (partie.isEmpty())
            continue;
        QTextCharFormat format;
        if (morceau.value(QStringLiteral("surligne")).toBool()) {
            format.setFontWeight(QFont::Bold);
            format.setForeground(m_couleurTerme);
            format.setBackground(m_fondTerme);
        } else {
            format.setForeground(m_couleur);
        }
        // The range starts at the length of the text so far, so it is added before the text grows:
        // "Car " then "Dieu" give start 0, length 4, then start 4, length 4.
        formats.append({int(texte.size()), int(partie.size()), format});
        texte += partie;
    }

    auto layout = mettreEnLignes(texte, formats);
    bool tronque = false;
    if (m_maximumLineCount > 0 && layout->lineCount() > m_maximumLineCount) {
        // The longest start of the text that, with an ellipsis, still fits in the lines allowed.
        tronque = true;
        // Bounds of the search, in characters: the start of the last line allowed, and the start
        // of the first line too many. The first is the result when nothing longer fits.
        int court = layout->lineAt(m_maximumLineCount - 1).textStart();
        int long_ = layout->lineAt(m_maximumLineCount).textStart();
        auto coupe = [&](int longueur) {
            QList<QTextLayout::FormatRange> debut;
            // Each range is copied because the one that crosses the cut is shortened. The ranges
            // are in text order, so the loop can stop at the first that begins at or after the
            // cut.
            for (QTextLayout::FormatRange plage : std::as_const(formats)) {
                if (plage.start >= longueur)
                    break;
                plage.length = qMin(plage.length, longueur - plage.start);
                debut.append(plage);
            }
            // The ellipsis takes the plain colour even when the cut falls inside an emphasised
            // piece.
            QTextCharFormat formatPoints;
            formatPoints.setForeground(m_couleur);
            debut.append({longueur, int(points.size()), formatPoints});
            return mettreEnLignes(texte.left(longueur) + points, debut);
        };
        std::unique_ptr<QTextLayout> meilleur = coupe(court);
        // Bisection: court is the longest start kept so far, long_ is treated as too long. From 40
        // and 60, 50 is tried; if it fits the search goes on between 50 and 60, otherwise between
        // 40 and 50, until the two are neighbours.
        while (court + 1 < long_) {
            const int milieu = court + (long_ - court) / 2;
            auto essai = coupe(milieu);
            if (essai->lineCount() <= m_maximumLineCount) {
                court = milieu;
                meilleur = std::move(essai);
            } else {
                long_ = milieu;
            }
        }
        layout = std::move(meilleur);
    }

    qreal hauteur = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        hauteur += layout->lineAt(i).height();
    m_layout = std::move(layout);
    m_lineCount = m_layout->lineCount();
    m_tronque = tronque;
    // Rounded up, so a total of 40.3 asks for 41 and the last line is not clipped.
    setImplicitHeight(std::ceil(hauteur));
    Q_EMIT disposition();
    update();
}

void TexteSurligne::paint(QPainter *painter)
{
    // There is no layout until a setter or a change of width has called disposer.
    if (!m_layout)
        return;
    painter->setPen(m_couleur);
    m_layout->draw(painter, QPointF(0, 0));
}
