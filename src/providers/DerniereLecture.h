#pragma once

#include <QObject>

class BibleProvider;
class PreferencesService;

// Reading resumes where the reader left it: every chapter opened is kept in the
// preferences with the verse at the top of the page, and once the Bible's books are in
// at start-up, that chapter opens again at that verse (unless one was opened meanwhile).
class DerniereLecture : public QObject
{
    Q_OBJECT

public:
    DerniereLecture(BibleProvider &bible, PreferencesService &preferences, QObject *parent = nullptr);

    // The reading screen tells the verse at the top of its page as the reader scrolls.
    Q_INVOKABLE void noterVersetEnHaut(int verset);

private:
    void retenirChapitre();
    void reprendre();

    BibleProvider &m_bible;
    PreferencesService &m_preferences;
    bool m_repriseFaite = false;
};
