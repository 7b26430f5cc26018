#pragma once

#include "platform/IncomingLink.h"

#include <QObject>
#include <QStringList>

#include <optional>

class SingleInstance;

// Where the links meant for Sefalu come from: the one it was launched with, and those
// that later launches hand over while it runs.
class IncomingLinks : public QObject
{
    Q_OBJECT

public:
    explicit IncomingLinks(QObject *parent = nullptr);

    // The first command-line argument that is an acceptable link (positional arguments,
    // as the desktop entry passes "%u").
    static std::optional<IncomingLink> findLink(const QStringList &arguments);

    void setLaunchLink(std::optional<IncomingLink> link);
    // The link that launched the program, if any.
    const std::optional<IncomingLink> &launchLink() const { return m_launchLink; }

    // Relays the links that `instance` receives from later launches.
    void listenTo(SingleInstance &instance);

    // Announces a link that arrived while running (the transports call it; so can tests).
    void receive(const IncomingLink &link);

Q_SIGNALS:
    void linkReceived(const IncomingLink &link);

private:
    std::optional<IncomingLink> m_launchLink;
};
