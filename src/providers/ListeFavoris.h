#pragma once

#include "data/models/Favori.h"

#include <QCoroTask>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class BibleProvider;
class DatabaseHelper;

// The favorites screen's own state: the kept verses, newest first, read once when the
// screen opens. Deleting one removes it from the shown list without reading the table
// again; opening one switches the Bible language when it was kept in another one and
// loads its chapter. Created by the screen in QML (it then finds the app's databases and
// reading state through the engine) or by tests with explicit ones.
class ListeFavoris : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Favori values, newest first.
    Q_PROPERTY(QVariantList favoris READ favorisQml NOTIFY favorisChanged FINAL)
    // True from creation until the first read has answered. A failed read leaves it set.
    Q_PROPERTY(bool chargement READ chargement NOTIFY chargementChanged FINAL)

public:
    explicit ListeFavoris(QObject *parent = nullptr);
    ListeFavoris(DatabaseHelper &databases, BibleProvider &bible, QObject *parent = nullptr);

    const QList<Favori> &favoris() const { return m_favoris; }
    bool chargement() const { return m_chargement; }

    QCoro::Task<> chargerAsync();
    // Deletes it from the table, then from the shown list, then reloads the verse of the
    // day so that its heart follows when that verse was the one deleted.
    QCoro::Task<> supprimerAsync(int id);
    // True once the favorite's chapter is open in the reading state. False, with nothing
    // shown, when its book is not in the Bible of its language.
    QCoro::Task<bool> ouvrirAsync(Favori favori);

    // QML forms: a failure is logged and reported by `echec`; `fini` gets the result.
    Q_INVOKABLE void supprimer(int id, const QJSValue &fini = {});
    Q_INVOKABLE void ouvrir(int id, const QJSValue &fini = {});

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void favorisChanged();
    void chargementChanged();
    void echec(const QString &message);

private:
    void setFavoris(QList<Favori> favoris);
    void setChargement(bool chargement);
    template<typename T>
    QCoro::Task<> pourQml(QCoro::Task<T> tache, QString prefixe, QJSValue fini);
    QVariantList favorisQml() const;

    // The app owns both; they outlive every screen.
    DatabaseHelper *m_databases = nullptr;
    QPointer<BibleProvider> m_bible;
    QList<Favori> m_favoris;
    bool m_chargement = true;
};
