#pragma once

#include "core/texte/AnalyseReference.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class BibleProvider;

// A passage typed by the reader ("Jean 3:16", "1Co13:4-7"), read against the books of the
// Bible being read, and opened in the reading state at its verses. Owned by the screen or
// field that takes the text: `EtatAllerA { bible: BibleProvider; texte: champ.text }`.
class EtatAllerA : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BibleProvider *bible READ bible WRITE setBible NOTIFY bibleChanged FINAL)
    Q_PROPERTY(QString texte READ texte WRITE setTexte NOTIFY texteChanged FINAL)
    // The passage as it is shown ("Jean 3:16"), when the text names one this Bible has; else empty.
    Q_PROPERTY(QString reference READ reference NOTIFY analyseChanged FINAL)
    // Why the text cannot be opened, for the reader; empty when it can.
    Q_PROPERTY(QString message READ message NOTIFY analyseChanged FINAL)
    // The text names a book and a chapter: a reference the reader meant, openable or not
    // (a book this Bible lacks, a chapter past its end, verses out of order). A book named
    // alone, or a book followed by words, is not one: those may be words to search.
    Q_PROPERTY(bool ressembleReference READ ressembleReference NOTIFY analyseChanged FINAL)

public:
    explicit EtatAllerA(QObject *parent = nullptr);

    BibleProvider *bible() const { return m_bible; }
    void setBible(BibleProvider *bible);
    const QString &texte() const { return m_texte; }
    void setTexte(const QString &texte);

    QString reference() const;
    const QString &message() const { return m_resultat.message; }
    bool ressembleReference() const;
    const AnalyseReference::Resultat &resultat() const { return m_resultat; }

    // Starts loading the passage's chapter in the reading state, opened at its verses, without
    // waiting for it. False (and nothing happens) when the text names no passage of this Bible.
    Q_INVOKABLE bool ouvrir();

Q_SIGNALS:
    void bibleChanged();
    void texteChanged();
    void analyseChanged();

private:
    void analyser();

    QPointer<BibleProvider> m_bible;
    QString m_texte;
    AnalyseReference m_analyse;
    AnalyseReference::Resultat m_resultat;
};
