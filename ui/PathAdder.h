#pragma once

// Paths from outside the window (its command line, a second start of the program, a drop on the
// list) added as the add commands add them: a file as "Add file(s)...", a folder as "Add folder
// tree...", through the same worker and its progress line. Files given one after another make
// one run; each folder a run of its own. Runs wait in turn for the one before to end, and for
// a modal window (a question of a list command in the middle of its entries) to close.

#include "session/OperationArguments.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <deque>

namespace morwick::session {
class Session;
} // namespace morwick::session

class QTimer;

namespace morwick::ui {

class PathAdder : public QObject {
    Q_OBJECT
public:
    explicit PathAdder(session::Session& session, QObject* parent = nullptr);
    ~PathAdder() override;

    // Adds the absolute paths, after the runs already waiting; a path that is neither a file
    // nor a folder is passed over.
    void addPaths(const QList<QByteArray>& paths);
    // A drop: refused while an operation runs (refused() tells why), else as addPaths.
    void addDropped(const QList<QByteArray>& paths);
    // The next waiting run, when none runs and no modal window is open; the window calls it
    // when a run has ended.
    void startNext();
    bool waiting() const { return !m_waiting.empty(); }
    // "Stop process": the runs still waiting are not started either.
    void dropWaiting();

signals:
    // For the status line: the drop was refused.
    void refused(const QString& text);

private:
    session::Session& m_session;
    std::deque<session::AddArguments> m_waiting;
    QTimer* m_modalWait; // looks again while a modal window is open
};

} // namespace morwick::ui
