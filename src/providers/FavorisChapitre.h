#pragma once

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class BibleProvider;
class DepotFavoris;

// The favorites among the verses of the open chapter, for the reading screen's verse menu
// and selection bar (`FavorisChapitre { bible: BibleProvider; depot: DepotFavoris }`). Read again whenever
// another chapter or Bible opens. `basculer` keeps the verses given, or removes them all
// when every one is kept already; the verse of the day's heart follows.
class FavorisChapitre : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BibleProvider *bible READ bible WRITE setBible NOTIFY bibleChanged FINAL)
    Q_PROPERTY(DepotFavoris *depot READ depot WRITE setDepot NOTIFY depotChanged FINAL)
    // The kept verse numbers of the open chapter, in order.
    Q_PROPERTY(QVariantList versets READ versetsQml NOTIFY versetsChanged FINAL)

public:
    explicit FavorisChapitre(QObject *parent = nullptr);

    BibleProvider *bible() const { return m_bible; }
    void setBible(BibleProvider *bible);
    DepotFavoris *depot() const { return m_depot; }
    void setDepot(DepotFavoris *depot);
    const QList<int> &versets() const { return m_versets; }
    QVariantList versetsQml() const;

    // True when every verse of `versets` is kept (false for none).
    Q_INVOKABLE bool tousFavoris(const QVariantList &versets) const;

    QCoro::Task<> chargerAsync();
    QCoro::Task<> basculerAsync(QList<int> versets);
    // QML form (see OperationQml.h): a failure is also announced by `echec`.
    Q_INVOKABLE QCoro::QmlTask basculer(const QVariantList &versets);

Q_SIGNALS:
    void bibleChanged();
    void depotChanged();
    void versetsChanged();
    // A failed change, as a brief message for the reader.
    void echec(const QString &message);

private:
    void charger();

    QPointer<BibleProvider> m_bible;
    QPointer<DepotFavoris> m_depot;
    QList<int> m_versets;
    // Last read wins: a read that ends after a newer one is dropped.
    int m_lecture = 0;
};
