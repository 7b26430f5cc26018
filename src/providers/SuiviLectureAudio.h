#pragma once

#include <QObject>

class AudioProvider;
class BibleProvider;

// The reading follows the audio: when the audio goes on by itself from the chapter open in
// the reading state to another one (the end of a chapter, the desktop's next and previous
// keys), that other chapter is opened. A reader on another chapter is left where they are.
class SuiviLectureAudio : public QObject
{
    Q_OBJECT

public:
    SuiviLectureAudio(AudioProvider &audio, BibleProvider &bible, QObject *parent = nullptr);

private:
    void suivre(const QString &langue, const QString &livreAvant, int chapitreAvant, const QString &livre,
                int chapitre);

    BibleProvider &m_bible;
};
