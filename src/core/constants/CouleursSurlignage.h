#pragma once

#include <QColor>
#include <QObject>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <span>

// One colour of the highlight palette: its stored key and its opaque colour.
struct CouleurSurlignage
{
    const char *cle; // "jaune", "vert", "bleu", "rose"
    QRgb argb;
};

// The fixed highlight palette, in the order the colour choice offers it. The same colours
// serve both themes. QML sees it as the singleton CouleursSurlignage.
class CouleursSurlignage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList cles READ cles CONSTANT FINAL)

public:
    explicit CouleursSurlignage(QObject *parent = nullptr)
        : QObject(parent)
    {}

    static std::span<const CouleurSurlignage> palette();
    // The colour of a stored key; nothing for an absent, empty or unknown key (no default).
    static std::optional<QColor> couleur(const std::optional<QString> &cle);

    // The palette's keys, in order.
    static QStringList cles();
    // For QML: the colour of a key, or undefined when the key has none (any non-text value
    // counts as absent).
    Q_INVOKABLE QVariant couleurPour(const QVariant &cle) const;
};
