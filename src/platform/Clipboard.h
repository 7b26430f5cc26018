#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Plain text on the system clipboard. Needs a QGuiApplication.
class Clipboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Clipboard(QObject *parent = nullptr);

    Q_INVOKABLE void setText(const QString &text);
    Q_INVOKABLE QString text() const;
};
