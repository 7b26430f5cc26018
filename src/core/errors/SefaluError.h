#pragma once

#include <QException>
#include <QString>

// What went wrong, in the terms the reader is told about. The message of an error is
// for the log; the reader sees a short text chosen from this kind (MessageLecteur.h).
enum class GenreErreur {
    Inconnue,
    // A Bible that is neither shipped nor downloaded on this machine.
    BibleNonInstallee,
    // Not a database, or not encrypted with this installation's key.
    BibleIllisible,
    // A database whose pages are missing or corrupt.
    BibleEndommagee,
    // A file that cannot be read at all: permissions, not a regular file, input/output.
    FichierIllisible,
    // No answer, a broken or stalled transfer, a time limit passed.
    Reseau,
    // A download that started and ended before its last byte: the connection closed early.
    TelechargementInterrompu,
    // The server answered with an error status or with something unusable.
    ServeurRefus,
    // No space left to write a file.
    DisquePlein,
    // A file of ours that cannot be written: read-only file or file system.
    FichierEnLectureSeule,
    // The installation's Bible key does not decrypt the Bible packs it ships with.
    CleBiblesIncompatible,
    // The reader cancelled the operation.
    Annulee,
    // A reading plan that is no longer stored.
    PlanIntrouvable,
    // A folder chosen as a carried copy that holds none.
    PasUneCopie,
    // A carried copy whose catalogue or files are damaged or incomplete (a file missing,
    // cut short, or not the one its catalogue describes).
    CopieEndommagee,
    // A Bible of a carried copy encrypted for another installation.
    CleCopieEtrangere,
    // A backup that is not a whole database of this program.
    SauvegardeInutilisable,
    // A file to import that is not a data export of this program, or is damaged.
    ExportIllisible,
    // A data export written in a format version this program does not know.
    ExportVersionInconnue,
    // The reader turned network use off ("offline only").
    HorsLigneUniquement,
};

// Errors travel as exceptions to the caller. They derive from QException so that
// they cross QFuture boundaries (work done on database threads) unchanged.
class SefaluError : public QException
{
public:
    explicit SefaluError(QString message, GenreErreur genre = GenreErreur::Inconnue)
        : m_message(std::move(message)),
          m_utf8(m_message.toUtf8()),
          m_genre(genre)
    {}

    const QString &message() const noexcept { return m_message; }
    virtual GenreErreur genre() const noexcept { return m_genre; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    SefaluError *clone() const override { return new SefaluError(*this); }

private:
    QString m_message;
    QByteArray m_utf8;
    GenreErreur m_genre = GenreErreur::Inconnue;
};

// A failure reported by the database engine (open, statement, constraint…).
class DatabaseError : public SefaluError
{
public:
    using SefaluError::SefaluError;
    void raise() const override { throw *this; }
    DatabaseError *clone() const override { return new DatabaseError(*this); }
};

// The program was asked for something its state does not allow
// (a Bible that is not installed, a database that cannot be read…).
class StateError : public SefaluError
{
public:
    using SefaluError::SefaluError;
    void raise() const override { throw *this; }
    StateError *clone() const override { return new StateError(*this); }
};

// Input from outside (arguments, files, settings) that cannot be used.
class InvalidInputError : public SefaluError
{
public:
    using SefaluError::SefaluError;
    void raise() const override { throw *this; }
    InvalidInputError *clone() const override { return new InvalidInputError(*this); }
};
