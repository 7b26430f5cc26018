#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the system tells about the installed program and its user.
class PlatformInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString versionName READ versionName CONSTANT)
    Q_PROPERTY(QString systemLanguage READ systemLanguage CONSTANT)

public:
    explicit PlatformInfo(QObject *parent = nullptr);

    // The version of this build, such as "1.4.0", without a build number.
    static QString versionName();
    // The language of the system locale alone, without region: "fr", "en", "bas".
    // Empty when the locale names no language (the "C" locale).
    static QString systemLanguage(const QLocale &locale = QLocale::system());
};
