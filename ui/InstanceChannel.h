#pragma once

// One window per user takes the paths of later starts: the first start listens on a local
// socket in the user's runtime folder, a later one hands its paths over and ends. A socket left
// by a window that crashed is taken over. The paths travel as absolute paths, as the file
// system's bytes.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace morwick::ui {

// <runtime folder>/zelbos-morwick-<user id>; the runtime folder is $XDG_RUNTIME_DIR.
QString instanceSocketName();

enum class Handoff {
    Delivered, // an open window took the paths
    NoWindow,  // none listens
    NoAnswer,  // one listens but did not say it took them
};
// Hands the paths (none: the open window is to come to the front) to the window listening on
// name.
Handoff handPathsTo(const QString& name, const QList<QByteArray>& paths, int timeoutMs = 10000);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    enum class Start {
        Listening,   // this window takes later starts' paths
        HandedOff,   // another window took these paths: this start ends
        NotListening // no channel (the socket cannot be made, another window did not answer)
    };
    // Hands paths to a window that listens on name, or else listens there itself. Later starts
    // wait while one is deciding, so two at once never both listen or remove each other's
    // socket.
    Start start(const QString& name, const QList<QByteArray>& paths);
    bool isListening() const;

signals:
    // A later start's paths, in the order given; empty when it gave none.
    void pathsReceived(const QList<QByteArray>& paths);

private:
    void onNewConnection();
    void read(QLocalSocket* socket);

    QLocalServer* m_server;
};

} // namespace morwick::ui
