#include "platform/SingleInstance.h"

#include "core/utils/Logging.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

#ifdef Q_OS_WIN
#include <QCryptographicHash>
#include <QLockFile>
#else
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {
// A launch that connects and then says nothing is dropped after this long.
constexpr int connectionTimeoutMs = 5000;
// Launches served at the same time; more are turned away.
constexpr int maxOpenConnections = 16;
constexpr int headerBytes = 4;

QString userTag()
{
#ifdef Q_OS_WIN
    // Pipe names are global: the user's name, hashed to stay a valid name.
    const QByteArray user =
        qEnvironmentVariable("USERDOMAIN").toUtf8() + '\\' + qEnvironmentVariable("USERNAME").toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha256).toHex().left(16));
#else
    return QString::number(::getuid());
#endif
}

// A directory of the user's own: never a shared one such as /tmp, where another user
// could sit at our address first.
QString privateDirectory()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) // Qt found no runtime directory that belongs to the user alone
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(dir);
    return dir;
}

// Held while a launch decides whether it is the one instance, so that two launches at the
// same moment cannot both end up listening. Released when it goes out of scope.
class Election
{
public:
    explicit Election(const QString &path)
#ifdef Q_OS_WIN
        : m_lock(path)
    {
        if (!m_lock.tryLock(connectionTimeoutMs))
            qCWarning(lcSingleInstance) << "could not take" << path << m_lock.error();
    }

private:
    QLockFile m_lock;
#else
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        // An advisory lock: the system drops it when its holder dies, so a crashed launch
        // leaves nothing to clean up, and taking it writes nothing to the disk (a lock file
        // with contents is synced to the disk first, a real wait on the start-up's path
        // when the directory is not in memory).
        if (m_fd < 0) {
            qCWarning(lcSingleInstance) << "could not open" << path << qt_error_string(errno);
            return;
        }
        const QDeadlineTimer deadline(connectionTimeoutMs);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                qCWarning(lcSingleInstance) << "could not take" << path << qt_error_string(errno);
                return;
            }
            QThread::msleep(5);
        }
    }
    ~Election()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Election(const Election &) = delete;
    Election &operator=(const Election &) = delete;

private:
    int m_fd;
#endif
};

} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent)
{
    const QString base = name + QLatin1Char('-') + userTag();
    const QString dir = privateDirectory();
#ifdef Q_OS_WIN
    m_serverName = base;
#else
    m_serverName = dir + QLatin1Char('/') + base + QStringLiteral(".socket");
#endif
    m_lockPath = dir + QLatin1Char('/') + base + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryBecomePrimary()
{
    if (m_primary)
        return true;

    // "Is someone listening? else listen" as one step.
    const Election election(m_lockPath);

    auto *probe = new QLocalSocket(this);
    probe->connectToServer(m_serverName);
    if (probe->waitForConnected(1000)) {
        m_primaryConnection = probe;
        return false;
    }
    delete probe;

    // Nobody answers: whatever sits at the address is left from a run that crashed.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(maxOpenConnections);
    if (m_server->listen(m_serverName)) {
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    } else {
        // Still the only instance; later launches will simply start on their own.
        qCWarning(lcSingleInstance) << "cannot listen on" << m_serverName << m_server->errorString();
    }
    m_primary = true;
    return true;
}

bool SingleInstance::sendToPrimary(const QString &link, int timeoutMs)
{
    if (m_primary)
        return false;
    if (!m_primaryConnection) {
        m_primaryConnection = new QLocalSocket(this);
        m_primaryConnection->connectToServer(m_serverName);
        if (!m_primaryConnection->waitForConnected(timeoutMs))
            return false;
    }
    QLocalSocket &socket = *m_primaryConnection;

    QByteArray payload = link.toUtf8();
    if (payload.size() > maxMessageBytes) {
        qCWarning(lcSingleInstance) << "link too long to hand over; asking for the window only";
        payload.clear();
    }
    char header[headerBytes];
    qToBigEndian(static_cast<quint32>(payload.size()), header);
    socket.write(header, headerBytes);
    socket.write(payload);
    if (!socket.waitForBytesWritten(timeoutMs) && socket.bytesToWrite() > 0) {
        qCWarning(lcSingleInstance) << "could not reach the running instance:" << socket.errorString();
        return false;
    }
    if (socket.bytesAvailable() < 1 && !socket.waitForReadyRead(timeoutMs)) {
        qCWarning(lcSingleInstance) << "the running instance did not answer:" << socket.errorString();
        return false;
    }
    char answer = 0;
    socket.getChar(&answer);
    socket.disconnectFromServer();
    if (answer != '1')
        qCWarning(lcSingleInstance) << "the running instance refused the link";
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (findChildren<QLocalSocket *>(QString(), Qt::FindDirectChildrenOnly).size() > maxOpenConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        // Never buffer more than one message could need.
        socket->setReadBufferSize(headerBytes + maxMessageBytes);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(connectionTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        readMessage(socket); // bytes may have come with the connection
    }
}

void SingleInstance::readMessage(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < headerBytes)
        return;
    char header[headerBytes];
    socket->peek(header, headerBytes);
    const quint32 length = qFromBigEndian<quint32>(header);
    if (length > maxMessageBytes) {
        qCWarning(lcSingleInstance) << "dropped an oversized message of" << length << "bytes";
        answer(socket, false);
        return;
    }
    if (socket->bytesAvailable() < headerBytes + qint64(length))
        return; // the rest is on its way
    socket->skip(headerBytes);
    const QByteArray payload = socket->read(length);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(payload);
    if (utf8.hasError()) {
        qCWarning(lcSingleInstance) << "dropped a message that is not UTF-8";
        answer(socket, false);
        return;
    }

    if (text.isEmpty()) {
        answer(socket, true);
        Q_EMIT activationRequested();
        return;
    }
    const std::optional<IncomingLink> link = IncomingLink::parse(text);
    if (!link)
        qCWarning(lcSingleInstance) << "refused a link handed over by another launch";
    answer(socket, link.has_value());
    Q_EMIT activationRequested();
    if (link)
        Q_EMIT linkReceived(*link);
}

void SingleInstance::answer(QLocalSocket *socket, bool taken)
{
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr); // one message per connection
    socket->write(taken ? "1" : "0", 1);
    socket->flush();
    socket->disconnectFromServer();
}
