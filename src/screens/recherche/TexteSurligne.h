#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QTextLayout>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

// A verse text with the searched term emphasised: bold on a background of its own. It draws
// the pieces it is given as they are (no markup is read from them) and can stop after a
// number of lines, the last one cut with an ellipsis.
class TexteSurligne : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Maps with `texte` and `surligne`, as the search state gives them. Undefined (a result row
    // leaving a reset list loses its model data first) empties it.
    Q_PROPERTY(QVariantList morceaux READ morceaux WRITE setMorceaux RESET effacerMorceaux NOTIFY morceauxChanged FINAL)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY apparenceChanged FINAL)
    // Plain pieces, emphasised pieces, and the background of emphasised pieces.
    Q_PROPERTY(QColor couleur READ couleur WRITE setCouleur NOTIFY apparenceChanged FINAL)
    Q_PROPERTY(QColor couleurTerme READ couleurTerme WRITE setCouleurTerme NOTIFY apparenceChanged FINAL)
    Q_PROPERTY(QColor fondTerme READ fondTerme WRITE setFondTerme NOTIFY apparenceChanged FINAL)
    // 0 for no limit.
    Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY apparenceChanged FINAL)
    // The lines drawn, and whether text was left out for the limit.
    Q_PROPERTY(int lineCount READ lineCount NOTIFY disposition FINAL)
    Q_PROPERTY(bool tronque READ tronque NOTIFY disposition FINAL)
    // The text as drawn, ellipsis included.
    Q_PROPERTY(QString texteAffiche READ texteAffiche NOTIFY disposition FINAL)

public:
    explicit TexteSurligne(QQuickItem *parent = nullptr);
    ~TexteSurligne() override;

    QVariantList morceaux() const { return m_morceaux; }
    void setMorceaux(const QVariantList &morceaux);
    void effacerMorceaux() { setMorceaux({}); }
    const QFont &font() const { return m_font; }
    void setFont(const QFont &font);
    const QColor &couleur() const { return m_couleur; }
    void setCouleur(const QColor &couleur);
    const QColor &couleurTerme() const { return m_couleurTerme; }
    void setCouleurTerme(const QColor &couleur);
    const QColor &fondTerme() const { return m_fondTerme; }
    void setFondTerme(const QColor &couleur);
    int maximumLineCount() const { return m_maximumLineCount; }
    void setMaximumLineCount(int lignes);
    int lineCount() const { return m_lineCount; }
    bool tronque() const { return m_tronque; }
    QString texteAffiche() const { return m_layout ? m_layout->text() : QString(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void morceauxChanged();
    void apparenceChanged();
    void disposition();

protected:
    void geometryChange(const QRectF &nouvelle, const QRectF &ancienne) override;

private:
    void disposer();
    // Lays `texte` out at the item's width, as many lines as it takes.
    std::unique_ptr<QTextLayout> mettreEnLignes(const QString &texte,
                                                const QList<QTextLayout::FormatRange> &formats) const;

    QVariantList m_morceaux;
    QFont m_font;
    QColor m_couleur = QColor(0, 0, 0, 138);
    QColor m_couleurTerme = Qt::black;
    QColor m_fondTerme = QColor(0xFF, 0xF1, 0x76);
    int m_maximumLineCount = 0;
    int m_lineCount = 0;
    bool m_tronque = false;
    std::unique_ptr<QTextLayout> m_layout;
};
