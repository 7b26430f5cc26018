#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// A link handed to Sefalu from outside: on the command line at launch, or by a second
// launch while the program runs. The text comes from anyone who can start the program,
// so it is screened: a bounded length, a well-formed absolute address, and only our own
// "sefalu" scheme or a web address.
struct IncomingLink
{
    Q_GADGET
    Q_PROPERTY(QUrl url MEMBER url)
    Q_PROPERTY(QStringList segments MEMBER segments)

public:
    // Longer texts are refused unread; a share link is well under 200 characters.
    static constexpr qsizetype maxLength = 2048;

    QUrl url;
    // The decoded, non-empty path segments: "https://host/challenge/abc" gives
    // {"challenge", "abc"}. For "sefalu://challenge/abc" the host is the first segment,
    // so that both spellings of our scheme read alike.
    QStringList segments;

    static std::optional<IncomingLink> parse(const QString &text);

    friend bool operator==(const IncomingLink &, const IncomingLink &) = default;
};
