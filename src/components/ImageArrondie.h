#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A picture file drawn to fill the item, cropped to its aspect, inside rounded corners and
// under a black veil. The file is decoded off the UI thread; until it is in (or when it
// cannot be read), nothing is drawn and what lies below shows through.
class ImageArrondie : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // A local file path; empty for no picture.
    Q_PROPERTY(QString chemin READ chemin WRITE setChemin NOTIFY cheminChanged FINAL)
    Q_PROPERTY(qreal rayon READ rayon WRITE setRayon NOTIFY rayonChanged FINAL)
    // Opacity of the black veil over the picture, 0 to 1.
    Q_PROPERTY(qreal voile READ voile WRITE setVoile NOTIFY voileChanged FINAL)
    Q_PROPERTY(bool chargee READ chargee NOTIFY chargeeChanged FINAL)

public:
    explicit ImageArrondie(QQuickItem *parent = nullptr);

    const QString &chemin() const { return m_chemin; }
    void setChemin(const QString &chemin);
    qreal rayon() const { return m_rayon; }
    void setRayon(qreal rayon);
    qreal voile() const { return m_voile; }
    void setVoile(qreal voile);
    bool chargee() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

    // The part of an image of `taille` that, scaled, fills `cadre` without distortion.
    static QRectF recadrage(const QSizeF &taille, const QSizeF &cadre);

Q_SIGNALS:
    void cheminChanged();
    void rayonChanged();
    void voileChanged();
    void chargeeChanged();

private:
    void setImage(QImage image);

    QString m_chemin;
    qreal m_rayon = 0;
    qreal m_voile = 0;
    QImage m_image;
    QFutureWatcher<QImage> m_lecture;
};
