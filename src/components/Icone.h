#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A Material Design icon, named as in the icon font ("home", "menu_book"…).
// The font holds the filled forms; the outlined form (`contour`) is the glyph of the
// font when it has one, else the filled glyph's own outline. Line icons (a check list,
// a magnifying glass) look the same in both forms.
class Icone : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nom READ nom WRITE setNom NOTIFY nomChanged FINAL)
    Q_PROPERTY(bool contour READ contour WRITE setContour NOTIFY contourChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(qreal taille READ taille WRITE setTaille NOTIFY tailleChanged FINAL)
    Q_PROPERTY(bool valide READ valide NOTIFY nomChanged FINAL)

public:
    explicit Icone(QQuickItem *parent = nullptr);

    const QString &nom() const { return m_nom; }
    void setNom(const QString &nom);
    bool contour() const { return m_contour; }
    void setContour(bool contour);
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color);
    qreal taille() const { return m_taille; }
    void setTaille(qreal taille);
    // False for a name that is not in the table of icons.
    bool valide() const { return m_codepoint != 0; }

    void paint(QPainter *painter) override;

    // The code point of an icon in the font, 0 for an unknown name.
    static char16_t codepoint(const QString &nom);

Q_SIGNALS:
    void nomChanged();
    void contourChanged();
    void colorChanged();
    void tailleChanged();

private:
    QString m_nom;
    char16_t m_codepoint = 0;
    bool m_contour = false;
    QColor m_color = Qt::black;
    qreal m_taille = 24;
};
