#pragma once

#include "data/models/LangueBibleInfo.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class LanguesBibliqueService;

// The Bible languages as the screens see them: the merged catalogue, the downloads running
// with their progress, and whether the catalogue is being reloaded.
class LanguesBibliqueProvider : public QObject
{
    Q_OBJECT
    // Lists of langueBibleInfo, in catalogue order (installed languages first).
    Q_PROPERTY(QVariantList langues READ languesQml NOTIFY languesChanged FINAL)
    Q_PROPERTY(QVariantList languesInstallees READ languesInstalleesQml NOTIFY languesChanged FINAL)
    Q_PROPERTY(QVariantList languesTelechargeables READ languesTelechargeablesQml NOTIFY languesChanged FINAL)
    // Language code → fraction received, for each running download that has reported progress.
    Q_PROPERTY(QVariantMap progres READ progresQml NOTIFY progresChanged FINAL)
    // Codes of every running download, from its start (before any progress).
    Q_PROPERTY(
        QStringList telechargementsEnCours READ telechargementsEnCours NOTIFY telechargementsEnCoursChanged FINAL)
    Q_PROPERTY(bool chargement READ chargement NOTIFY chargementChanged FINAL)

public:
    explicit LanguesBibliqueProvider(LanguesBibliqueService &service, QObject *parent = nullptr);

    const QList<LangueBibleInfo> &langues() const { return m_langues; }
    QList<LangueBibleInfo> languesInstallees() const;
    QList<LangueBibleInfo> languesTelechargeables() const;
    const QHash<QString, double> &progres() const { return m_progres; }
    std::optional<double> progresPour(const QString &code) const;
    QStringList telechargementsEnCours() const;
    bool chargement() const { return m_chargement; }

    // Reloads the catalogue. Asked while a reload runs, it only makes that reload go once
    // more when done, so a language installed meanwhile is not missed.
    QCoro::Task<void> rafraichir();

    // Downloads and installs `langue`, then reloads the catalogue. True once installed;
    // false on any failure, and for a language whose download is already running.
    QCoro::Task<bool> telecharger(LangueBibleInfo langue);

    // For the screens: starts the download of the catalogue's language `code`; the
    // outcome comes with telechargementTermine.
    Q_INVOKABLE void telecharger(const QString &code);

    QVariantList languesQml() const;
    QVariantList languesInstalleesQml() const;
    QVariantList languesTelechargeablesQml() const;
    QVariantMap progresQml() const;

Q_SIGNALS:
    void languesChanged();
    void progresChanged();
    void telechargementsEnCoursChanged();
    void chargementChanged();
    // A download asked for through telecharger has ended, installed or not.
    void telechargementTermine(const QString &code, bool reussi);

private:
    QCoro::Task<void> lancer(LangueBibleInfo langue);
    void retirerProgres(const QString &code);

    LanguesBibliqueService &m_service;
    QList<LangueBibleInfo> m_langues = LangueBibleInfo::languesEmbarquees();
    QHash<QString, double> m_progres;
    QSet<QString> m_enCours;
    bool m_chargement = false;
    bool m_aRefaire = false;
};
