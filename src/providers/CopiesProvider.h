#pragma once

#include "services/copies/CopieFichier.h"
#include "services/copies/EcritureCopie.h"
#include "services/copies/InstallationCopie.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class DatabaseHelper;

// Carried copies for the screens: what a folder or drive holds beside what is installed
// here, installing what the reader picks from it, and writing installed Bibles and audio to
// one. One operation at a time, with its progress and its cancel.
//
// An entry, for QML, is a map:
//   genre "bible" | "audio", code (language), livre (book, audio only), nom (outside text),
//   chapitres (audio only), taille (bytes), installe (already here).
// A choice is a list of such maps (only genre, code and livre are read).
class CopiesProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enCours READ enCours NOTIFY enCoursChanged FINAL)
    // Part of the running operation's bytes done, 0 to 1.
    Q_PROPERTY(double progres READ progres NOTIFY progresChanged FINAL)

public:
    CopiesProvider(DatabaseHelper &databases, QString dossierAudio, QObject *parent = nullptr);

    bool enCours() const { return m_enCours; }
    double progres() const { return m_progres; }

    QCoro::Task<QVariantList> lireCopieAsync(QString dossier);
    // What this device can carry: the installed Bibles whose pack is here and the books with
    // downloaded audio, as entries (installe true).
    QCoro::Task<QVariantList> lireInstalleAsync();
    // Installs the chosen entries in turn; the number installed (a Bible already here counts
    // for nothing). The first failure stops, leaving what was installed before it whole.
    QCoro::Task<int> installerAsync(QString dossier, QVariantList choix);
    // {fichiers, necessaire, libre, suffisant} for writing `choix` of installed things.
    QCoro::Task<QVariantMap> preparerAsync(QString dossier, QVariantList choix);
    QCoro::Task<QVariantMap> ecrireAsync(QString dossier, QVariantList choix);

    // QML forms (see OperationQml.h); `dossier` is a path or a file URL.
    Q_INVOKABLE QCoro::QmlTask lireCopie(const QString &dossier);
    Q_INVOKABLE QCoro::QmlTask lireInstalle();
    Q_INVOKABLE QCoro::QmlTask installer(const QString &dossier, const QVariantList &choix);
    Q_INVOKABLE QCoro::QmlTask preparer(const QString &dossier, const QVariantList &choix);
    Q_INVOKABLE QCoro::QmlTask ecrire(const QString &dossier, const QVariantList &choix);
    // Asks the running operation to stop before its next block.
    Q_INVOKABLE void annuler();

    // The folder the folder dialog opens in: a mounted drive's parent when there is one.
    Q_INVOKABLE QString dossierDeDepart() const;

    static QString cheminDe(const QString &dossierOuUrl);

Q_SIGNALS:
    void enCoursChanged();
    void progresChanged();
    void echec(const QString &message);

private:
    // Gives audio entries the name of their Bible and of their book ("livreNom") where known.
    QCoro::Task<QVariantList> nommerAudio(QVariantList entrees, QList<LangueBibleInfo> installees);
    // Starts an operation of `total` bytes: a fresh cancel, progress at 0. Throws when one runs.
    Annulation commencer(qint64 total);
    void terminer();
    // Called from the worker: adds `octets` to the bytes done and tells the interface thread.
    std::function<void(qint64)> avance();
    void setProgres(double progres);
    static SelectionCopie selectionDe(const QVariantList &choix);

    DatabaseHelper &m_databases;
    QString m_dossierAudio;
    InstallationCopie m_installation;
    EcritureCopie m_ecriture;
    bool m_enCours = false;
    double m_progres = 0.0;
    qint64 m_total = 0;
    std::shared_ptr<std::atomic<qint64>> m_fait = std::make_shared<std::atomic<qint64>>(0);
    Annulation m_annulation;
};
