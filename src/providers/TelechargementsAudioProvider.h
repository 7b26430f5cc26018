#pragma once

#include "services/audio/TelechargementAudioService.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>

// The audio downloads of whole books that run, one per Bible language and book, for the
// whole run: leaving the offline audio screen does not stop them, and coming back shows
// where they stand. The books still to download are kept in a file, so that after a
// restart `reprendre` goes on with them (a chapter cut mid-way resumes where it stopped).
// Also the screens' way to count and delete chapter files.
class TelechargementsAudioProvider : public QObject
{
    Q_OBJECT

public:
    // Where a running book download stands.
    struct Suivi
    {
        // The chapter last reported (0 before the first), and the part of it received.
        int chapitreCourant = 0;
        double progressionChapitre = 0;
        // Asked to stop: it does so before its next chapter.
        bool annule = false;
        int nbChapitres = 0;
    };

    // `fileAttente`: the file that keeps the books still to download (none: not kept).
    explicit TelechargementsAudioProvider(TelechargementAudioService &service, QString fileAttente = {},
                                          QObject *parent = nullptr);
    ~TelechargementsAudioProvider() override;

    // Starts again the book downloads that had not ended when the program last stopped.
    QCoro::Task<void> reprendre();

    // The download of this book in this language, while it runs.
    std::optional<Suivi> suivi(const QString &langue, const QString &livre) const;
    bool enCours(const QString &langue, const QString &livre) const { return m_suivis.contains({langue, livre}); }
    int nbEnCours() const { return int(m_suivis.size()); }

    // Starts downloading the missing chapters of the book unless it is already downloading;
    // `termine` tells the outcome.
    void telecharger(const QString &langue, const QString &livre, int nbChapitres);
    // The same, done when the book's download ends: how many of its chapters are then on
    // the device (nothing when it was already downloading).
    QCoro::Task<std::optional<int>> telechargerLivre(QString langue, QString livre, int nbChapitres);
    // Asks the book's running download to stop after the chapter it is on.
    void annuler(const QString &langue, const QString &livre);

    // How many chapters of each book are on the device, in the order given.
    QCoro::Task<QList<int>> compter(QString langue, QList<LivreAudio> livres);
    // Which chapters of each book are on the device, in the order given.
    QCoro::Task<QList<QSet<int>>> chapitresPresents(QString langue, QList<LivreAudio> livres);
    // Deletes the chapter files of the book.
    QCoro::Task<void> supprimer(QString langue, QString livre, int nbChapitres);

Q_SIGNALS:
    // A book's download started, moved on, or was asked to stop.
    void suiviChange(const QString &langue, const QString &livre);
    // A book's download ended (whole, partly or cancelled), with the chapters now present.
    void termine(const QString &langue, const QString &livre, int telecharges);

private:
    using Cle = QPair<QString, QString>;

    // Writes the books still to download, on the file thread, after any earlier write.
    void enregistrerFile();

    TelechargementAudioService &m_service;
    QHash<Cle, Suivi> m_suivis;
    QString m_fileAttente;
    // One thread for the queue's file: its writes keep their order.
    std::unique_ptr<QThreadPool> m_fichier;
};
