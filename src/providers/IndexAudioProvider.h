#pragma once

#include "services/audio/IndexAudio.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class HttpClient;

// Which chapters have audio on the content server, per Bible language, from the server's
// "audio/<code>/index.json". An index read is kept for the run; a server that has none (an
// older one) or cannot be reached gives nothing, and callers then behave as before the
// index existed: every chapter may have audio. Once the server has shown an index of one
// language, a language it has none for (404) has no audio at all.
class IndexAudioProvider : public QObject
{
    Q_OBJECT

public:
    explicit IndexAudioProvider(HttpClient &http, std::chrono::milliseconds limite = std::chrono::seconds(6),
                                QObject *parent = nullptr);

    QCoro::Task<std::optional<IndexAudio>> index(QString langue);
    // What the index of `langue` holds for the chapter: true or false when the index is known
    // (read earlier or now), nothing without one.
    QCoro::Task<std::optional<bool>> aDeLAudio(QString langue, QString livre, int chapitre);

    // The address of a language's index on the server.
    static QString chemin(const QString &langue);

private:
    HttpClient &m_http;
    std::chrono::milliseconds m_limite;
    QHash<QString, IndexAudio> m_lus;
    // An index with chapters was read from the server in this run.
    bool m_serveurAvecIndex = false;
};
