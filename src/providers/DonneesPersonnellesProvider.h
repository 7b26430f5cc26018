#pragma once

#include "SauvegardesModel.h"
#include "data/sauvegardes/SauvegardesAppDb.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QTimer>
#include <QUrl>

class DatabaseHelper;
class Horloge;
class UrlOpener;

// The reader's data in the settings: the automatic backups (checked two minutes after start,
// then every hour; taken at most once a day after a change), their list and restore, the export and the import. After a
// restore or an import, `donneesRemplacees` asks the app's state objects to read again.
class DonneesPersonnellesProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SauvegardesModel *sauvegardes READ sauvegardes CONSTANT FINAL)
    Q_PROPERTY(bool occupe READ occupe NOTIFY occupeChanged FINAL)

public:
    DonneesPersonnellesProvider(DatabaseHelper &databases, const Horloge &horloge, UrlOpener &ouvreur,
                                QObject *parent = nullptr);

    SauvegardesModel *sauvegardes() { return &m_modele; }
    bool occupe() const { return m_occupe; }

    QCoro::Task<> listerAsync();
    QCoro::Task<> restaurerAsync(QString chemin);
    // The reader's sentence for what was imported ("12 surlignages, 3 plans importés").
    QCoro::Task<QString> importerAsync(QString chemin);
    QCoro::Task<> exporterAsync(QString chemin, bool html);
    static QString bilanPourLecteur(int surlignages, int favoris, int plans);

    // QML forms (see OperationQml.h); a failure is also announced by `echec`.
    Q_INVOKABLE QCoro::QmlTask lister();
    Q_INVOKABLE QCoro::QmlTask restaurer(const QString &chemin);
    Q_INVOKABLE QCoro::QmlTask importer(const QUrl &fichier);
    Q_INVOKABLE QCoro::QmlTask exporter(const QUrl &fichier, bool html);
    Q_INVOKABLE void ouvrirDossier();

Q_SIGNALS:
    void occupeChanged();
    void donneesRemplacees();
    void echec(const QString &message);

private:
    void setOccupe(bool occupe);
    QCoro::Task<> sauvegarderSiDue();

    DatabaseHelper &m_databases;
    const Horloge &m_horloge;
    UrlOpener &m_ouvreur;
    SauvegardesAppDb m_sauvegardesAppDb;
    SauvegardesModel m_modele;
    QTimer m_minuterie;
    bool m_occupe = false;
};
