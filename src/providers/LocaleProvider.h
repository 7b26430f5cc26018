#pragma once

#include "data/preferences/PreferencesService.h"

#include <QLocale>
#include <QObject>
#include <QString>

// The interface language, French or English. QML sees it as its code, "fr" or "en".
class LocaleProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString langue READ codeLangue NOTIFY langueChanged FINAL)
    Q_PROPERTY(QLocale locale READ locale NOTIFY langueChanged FINAL)

public:
    // Takes the stored language at once (or the one derived from the system locale on a
    // first run), so the first frame is already in the reader's language.
    explicit LocaleProvider(PreferencesService &preferences, QObject *parent = nullptr);

    Langue langue() const { return m_langue; }
    QString codeLangue() const { return ::codeLangue(m_langue); }
    // The locale of the interface: the language alone, without region.
    QLocale locale() const;

    // Reads the stored language again; notifies when it differs from the current one.
    Q_INVOKABLE void init();
    // Switches to `langue` and stores it; the language already in force changes nothing
    // and is not written, so a first-run language stays derived from the system.
    void definir(Langue langue);
    // The same, from QML: "fr" or "en"; any other code is refused.
    Q_INVOKABLE void definir(const QString &code);

Q_SIGNALS:
    void langueChanged();

private:
    PreferencesService &m_preferences;
    Langue m_langue = Langue::fr;
};
