#include "ui/InstanceChannel.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <unistd.h>

namespace morwick::ui {

namespace {

// "Mrwk" and the form of what follows; a message of another form is closed unanswered.
constexpr quint32 Magic = 0x4d72776b;
constexpr quint32 Form = 1;
constexpr char Taken = 'y';
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
// More paths than any selection in a file manager; a count beyond it is no message of ours.
constexpr quint32 MostPaths = 10'000'000;
// A start that finds the lock held waits for the one deciding, which connects and listens only.
constexpr int LockWaitMs = 15000;

} // namespace

QString instanceSocketName() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/zelbos-morwick-%1").arg(::getuid());
}

Handoff handPathsTo(const QString& name, const QList<QByteArray>& paths, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) {
        return Handoff::NoWindow;
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << Magic << Form << static_cast<quint32>(paths.size());
    for (const QByteArray& path : paths) {
        out << path;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return Handoff::NoAnswer;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs)) {
            return Handoff::NoAnswer;
        }
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == Taken ? Handoff::Delivered : Handoff::NoAnswer;
}

InstanceServer::InstanceServer(QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)) {
    // Only the user's own programs may hand paths over (the runtime folder may be /tmp).
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::onNewConnection);
}

InstanceServer::~InstanceServer() = default;

InstanceServer::Start InstanceServer::start(const QString& name, const QList<QByteArray>& paths) {
    QLockFile lock(name + QStringLiteral(".lock"));
    // Without the lock (a folder not writable) the start goes on: at worst two windows.
    static_cast<void>(lock.tryLock(LockWaitMs));
    switch (handPathsTo(name, paths)) {
    case Handoff::Delivered:
        return Start::HandedOff;
    case Handoff::NoAnswer:
        return Start::NotListening;
    case Handoff::NoWindow:
        break;
    }
    // No one answers: a socket there is what a window that crashed left.
    QLocalServer::removeServer(name);
    return m_server->listen(name) ? Start::Listening : Start::NotListening;
}

bool InstanceServer::isListening() const {
    return m_server->isListening();
}

void InstanceServer::onNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        read(socket);
    }
}

void InstanceServer::read(QLocalSocket* socket) {
    QDataStream in(socket);
    in.setVersion(StreamVersion);
    in.startTransaction();
    quint32 magic = 0;
    quint32 form = 0;
    quint32 count = 0;
    in >> magic >> form >> count;
    if (in.status() == QDataStream::Ok && (magic != Magic || form != Form || count > MostPaths)) {
        in.abortTransaction();
        socket->disconnectFromServer();
        return;
    }
    QList<QByteArray> paths;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QByteArray path;
        in >> path;
        paths.append(path);
    }
    // Not all there yet: read again when more comes.
    if (!in.commitTransaction()) {
        return;
    }
    socket->putChar(Taken);
    socket->flush();
    // Paths relative to another start's folder would mean nothing here.
    paths.removeIf([](const QByteArray& path) { return !path.startsWith('/'); });
    emit pathsReceived(paths);
}

} // namespace morwick::ui
