#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// How the reading screen names and steps through the Bible languages. QML sees it as the
// singleton LangueLecture.
class LangueLecture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LangueLecture(QObject *parent = nullptr)
        : QObject(parent)
    {}

    // The short label of a Bible language for the title bar: "FR", "EN", "Bassa",
    // "Fulfulde", "Ghomala'", or the code in capitals for any other language.
    Q_INVOKABLE static QString labelCourtLangue(const QString &code);

    // The name the side drawer gives a Bible language: its own for a shipped one
    // ("Ghomala" without its apostrophe there), the catalogue's name for any other.
    Q_INVOKABLE static QString nomTiroir(const QString &code, const QString &nomCatalogue);

    // The language the language button moves to: the one after `courante` among the
    // installed codes, wrapping from the last to the first; the first when `courante` is
    // not installed; empty when none is installed.
    Q_INVOKABLE static QString langueSuivante(const QStringList &installees, const QString &courante);
};
