#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The books of a Bible under the filter the reader types in the book picker, split by
// testament: a book is kept when a word of one of its names (the Bible's, the French, the
// English) or one of its abbreviations starts with the filter ("jo": Josué, Job, Joël, Jonas,
// Jean, 1 Jean…). `FiltreLivres { livres: BibleProvider.livres; filtre: champ.text }`.
class FiltreLivres : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Livre values, in canonical order.
    Q_PROPERTY(QVariantList livres READ livres WRITE setLivres NOTIFY livresChanged FINAL)
    Q_PROPERTY(QString filtre READ filtre WRITE setFiltre NOTIFY filtreChanged FINAL)
    // The books kept, Old Testament and New, in canonical order.
    Q_PROPERTY(QVariantList ancien READ ancien NOTIFY resultatChanged FINAL)
    Q_PROPERTY(QVariantList nouveau READ nouveau NOTIFY resultatChanged FINAL)
    // The first book kept (what Enter in the filter picks), or null.
    Q_PROPERTY(QVariant premier READ premier NOTIFY resultatChanged FINAL)

public:
    using QObject::QObject;

    const QVariantList &livres() const { return m_livres; }
    void setLivres(const QVariantList &livres);
    const QString &filtre() const { return m_filtre; }
    void setFiltre(const QString &filtre);
    const QVariantList &ancien() const { return m_ancien; }
    const QVariantList &nouveau() const { return m_nouveau; }
    QVariant premier() const;

Q_SIGNALS:
    void livresChanged();
    void filtreChanged();
    void resultatChanged();

private:
    void filtrer();

    QVariantList m_livres;
    QString m_filtre;
    QVariantList m_ancien;
    QVariantList m_nouveau;
};
