#pragma once

#include "data/repositories/ChallengeRepository.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <chrono>
#include <optional>

class HttpClient;
class PreferencesService;

// The only code that talks to the content server about challenges: pushes what is pending
// here, marks what the server accepted, pulls what changed there since the last pull and
// merges it; fetches one challenge and a leaderboard; builds the share link.
//
// Two rules keep local work safe while a synchronisation waits on the network:
// - a row changed after the push collected it stays pending, even when the server accepts
//   its identifier: only rows still as they were pushed are marked synced;
// - a synchronisation asked while one runs waits for it, then makes its own round, so that
//   what changed meanwhile is pushed and nothing runs alongside.
class ChallengeSyncService : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds limiteParDefaut{8000};
    static inline const QString sinceParDefaut = QStringLiteral("1970-01-01T00:00:00.000Z");

    ChallengeSyncService(DatabaseHelper &databases, PreferencesService &preferences, HttpClient &http,
                         const Horloge &horloge = Horloge::systeme(),
                         std::chrono::milliseconds limite = limiteParDefaut, QObject *parent = nullptr);

    // True when the push was answered with status 200 (whatever became of the pull). Never throws.
    QCoro::Task<bool> synchroniser();
    // The challenge of that id in the server's list; none for every failure.
    QCoro::Task<std::optional<Challenge>> getChallengeDistant(QString id);
    // The server's leaderboard, first first, as maps; none for every failure (an empty array
    // is an empty list).
    QCoro::Task<std::optional<QVariantList>> getClassementDistant(QString id);
    // base + "/challenge/" + id.
    QString genererLienPartage(const QString &id) const;

    bool enCours() const { return m_enCours; }

Q_SIGNALS:
    void synchronisationTerminee();

private:
    QCoro::Task<bool> pousserEtTirer();
    QCoro::Task<> tirer();

    ChallengeRepository m_repository;
    PreferencesService &m_preferences;
    HttpClient &m_http;
    std::chrono::milliseconds m_limite;
    bool m_enCours = false;
};
