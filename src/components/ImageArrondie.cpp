/*
 * Loads a picture on a worker thread and paints it cropped, clipped and veiled. setChemin starts
 * the read, the watcher hands the result back on the item's thread, and setImage stores it and
 * asks for a repaint. The former picture stays visible until the new read ends.
 */
#include "ImageArrondie.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent>

#include <algorithm>

ImageArrondie::ImageArrondie(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(&m_lecture, &QFutureWatcher<QImage>::finished, this, [this] {
        // A cancelled read still emits finished, and asking it for a result would not be valid.
        if (!m_lecture.isCanceled())
            setImage(m_lecture.result());
    });
}

void ImageArrondie::setChemin(const QString &chemin)
{
    if (m_chemin == chemin)
        return;
    m_chemin = chemin;
    Q_EMIT cheminChanged();
    // Cancelling does not stop a decode already running, but marks it so that its late result is
    // dropped. This must come before the empty-path return, or an old picture could reappear after
    // being cleared.
    m_lecture.cancel();
    if (chemin.isEmpty()) {
        setImage({});
        return;
    }
    // The same path may hold a new picture (the daily image keeps its name), so the file
    // is read each time rather than through a cache keyed by path.
    auto lecture = QtConcurrent::run([chemin] {
        QImageReader lecteur(chemin);
        // Applies the orientation stored in the file, such as that of a photo taken sideways.
        lecteur.setAutoTransform(true);
        return lecteur.read();
    });
    m_lecture.setFuture(lecture);
}

void ImageArrondie::setRayon(qreal rayon)
{
    if (qFuzzyCompare(m_rayon, rayon))
        return;
    m_rayon = rayon;
    Q_EMIT rayonChanged();
    update();
}

void ImageArrondie::setVoile(qreal voile)
{
    if (qFuzzyCompare(m_voile, voile))
        return;
    m_voile = voile;
    Q_EMIT voileChanged();
    update();
}

void ImageArrondie::setImage(QImage image)
{
    const bool avant = chargee();
    m_image = std::move(image);
    // Replacing one picture by another leaves `chargee` true, so only a change between none and
    // some is signalled.
    if (avant != chargee())
        Q_EMIT chargeeChanged();
    update();
}

QRectF ImageArrondie::recadrage(const QSizeF &taille, const QSizeF &cadre)
{
    if (taille.isEmpty() || cadre.isEmpty())
        return {};
    // The larger ratio makes the picture cover the frame. For 400 by 200 in 100 by 100 the ratios
    // are 0.25 and 0.5; 0.5 gives a 200 by 200 view starting at (100, 0).
    const qreal echelle = std::max(cadre.width() / taille.width(), cadre.height() / taille.height());
    const QSizeF vue(cadre.width() / echelle, cadre.height() / echelle);
    return {QPointF((taille.width() - vue.width()) / 2, (taille.height() - vue.height()) / 2), vue};
}

void ImageArrondie::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QRectF cadre(0, 0, width(), height());
    QPainterPath contour;
    contour.addRoundedRect(cadre, m_rayon, m_rayon);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(contour);
    painter->drawImage(cadre, m_image, recadrage(m_image.size(), cadre.size()));
    if (m_voile > 0)
        painter->fillPath(contour, QColor::fromRgbF(0, 0, 0, static_cast<float>(m_voile)));
}
