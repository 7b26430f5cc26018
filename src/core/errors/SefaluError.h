#pragma once

#include <QException>
#include <QString>

// Errors travel as exceptions to the caller. They derive from QException so that
// they cross QFuture boundaries (work done on database threads) unchanged.
class SefaluError : public QException
{
public:
    explicit SefaluError(QString message)
        : m_message(std::move(message)),
          m_utf8(m_message.toUtf8())
    {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    SefaluError *clone() const override { return new SefaluError(*this); }

private:
    QString m_message;
    QByteArray m_utf8;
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
