#pragma once

#include "EtatChargement.h"
#include "LanguesModel.h"
#include "core/errors/SefaluError.h"
#include "data/models/LangueBibleInfo.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class LanguesBibliqueService;

// The Bible languages as the screens see them: the merged catalogue (installed languages,
// then those to download) as two list models, the downloads running with their progress,
// and where the catalogue's refresh stands (`etat`: loading, ready, nothing new to
// download, or failed with a retry).
class LanguesBibliqueProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LanguesModel *installees READ installees CONSTANT FINAL)
    Q_PROPERTY(LanguesModel *telechargeables READ telechargeables CONSTANT FINAL)
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)
    // The installed languages as a list of langueBibleInfo, for the screens that step through
    // their codes (the reading screen's language button, the home screen's testaments).
    Q_PROPERTY(QVariantList languesInstallees READ languesInstalleesQml NOTIFY languesChanged FINAL)
    // Codes of every running download, from its start (before any progress).
    Q_PROPERTY(
        QStringList telechargementsEnCours READ telechargementsEnCours NOTIFY telechargementsEnCoursChanged FINAL)

public:
    explicit LanguesBibliqueProvider(LanguesBibliqueService &service, QObject *parent = nullptr);

    const QList<LangueBibleInfo> &langues() const { return m_langues; }
    QList<LangueBibleInfo> languesInstallees() const;
    QList<LangueBibleInfo> languesTelechargeables() const;
    const QHash<QString, double> &progres() const { return m_progres; }
    std::optional<double> progresPour(const QString &code) const;
    QStringList telechargementsEnCours() const;
    // A refresh is running (the screens read `etat`).
    bool chargement() const { return m_chargement; }
    LanguesModel *installees() { return &m_installees; }
    LanguesModel *telechargeables() { return &m_telechargeables; }
    EtatChargement *etat() { return &m_etat; }

    // Reloads the catalogue. Asked while a reload runs, it only makes that reload go once
    // more when done, so a language installed meanwhile is not missed.
    QCoro::Task<void> rafraichir();

    // Downloads and installs `langue`, then reloads the catalogue. True once installed;
    // false on any failure or cancel, and for a language whose download is already running.
    QCoro::Task<bool> telecharger(LangueBibleInfo langue);

    // For the screens: downloads the catalogue's language `code`. One result: ok once
    // installed; else `message`, for the reader in the interface language (why it failed,
    // or that it was cancelled). Asked while that language downloads, it answers with the
    // running download's result.
    Q_INVOKABLE QCoro::QmlTask telecharger(const QString &code);
    // The same as a task, the result being the map QML reads.
    QCoro::Task<QVariantMap> telechargerParCode(QString code);
    // Stops the running download of `code`; it ends as cancelled, leaving nothing behind.
    Q_INVOKABLE void annulerTelechargement(const QString &code);

    QVariantList languesInstalleesQml() const;

Q_SIGNALS:
    void languesChanged();
    void progresChanged();
    void telechargementsEnCoursChanged();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    struct Issue
    {
        bool reussi = false;
        QString message;
    };
    QCoro::Task<Issue> executer(LangueBibleInfo langue);
    QCoro::Task<QVariantMap> lancer(LangueBibleInfo langue);
    void appliquer(QList<LangueBibleInfo> langues);
    void signalerTelechargements();
    void mettreAJourEtat();

    LanguesBibliqueService &m_service;
    QList<LangueBibleInfo> m_langues = LangueBibleInfo::languesEmbarquees();
    QHash<QString, double> m_progres;
    QSet<QString> m_enCours;
    // The result of each download asked by code, for a second request while it runs.
    QHash<QString, std::shared_ptr<QPromise<QVariantMap>>> m_resultats;
    bool m_chargement = false;
    bool m_aRefaire = false;
    // Why the last refresh could not read the server's catalogue, if it could not.
    std::optional<GenreErreur> m_echecCatalogue;
    LanguesModel m_installees;
    LanguesModel m_telechargeables;
    EtatChargement m_etat;
};
