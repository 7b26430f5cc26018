/*
 * Handles two routes: the launch link is stored without a signal and must be fetched, while links
 * from a SingleInstance pass through `receive`, which emits them at once and keeps none.
 */
#include "platform/IncomingLinks.h"

#include "platform/SingleInstance.h"

IncomingLinks::IncomingLinks(QObject *parent)
    : QObject(parent)
{}

std::optional<IncomingLink> IncomingLinks::findLink(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (auto link = IncomingLink::parse(argument))
            return link;
    }
    return std::nullopt;
}

void IncomingLinks::setLaunchLink(std::optional<IncomingLink> link)
{
    m_launchLink = std::move(link);
}

void IncomingLinks::listenTo(SingleInstance &instance)
{
    connect(&instance, &SingleInstance::linkReceived, this, &IncomingLinks::receive);
}

void IncomingLinks::receive(const IncomingLink &link)
{
    Q_EMIT linkReceived(link);
}
