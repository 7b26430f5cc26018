#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// Finds the Sefalu apps sharing on the local network (`_sefalu._tcp`, IPv4) through the
// desktop's Avahi daemon on `bus`: a service browser, each service resolved to its address.
// What a resolution gives is a stranger's word: only a local address with a port becomes a
// source, its name is kept as plain text and bounded, its TXT count of Bibles bounded.
class DecouverteAvahi : public QObject
{
    Q_OBJECT

public:
    struct Source
    {
        QString nom;
        QUrl adresse; // "http://HOST:PORT"
        int bibles = 0;
    };

    explicit DecouverteAvahi(QDBusConnection bus, QObject *parent = nullptr);
    ~DecouverteAvahi() override;

    // Starts browsing (once; later calls do nothing). Without Avahi, nothing is ever found.
    void demarrer();
    const QList<Source> &sources() const { return m_sources; }

Q_SIGNALS:
    void sourcesChanged();

private Q_SLOTS:
    void serviceApparu(int interface, int protocole, const QString &nom, const QString &type, const QString &domaine,
                       uint drapeaux);
    void serviceDisparu(int interface, int protocole, const QString &nom, const QString &type, const QString &domaine,
                        uint drapeaux);

private:
    void resolu(const QString &nom, const QDBusMessage &reponse);

    QDBusConnection m_bus;
    QString m_navigateur; // the service browser's object path once made
    bool m_demarre = false;
    QList<Source> m_sources;
};
