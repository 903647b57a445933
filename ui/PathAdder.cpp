#include "ui/PathAdder.h"

#include "session/Session.h"

#include <QApplication>
#include <QTimer>
#include <sys/stat.h>

namespace morwick::ui {

namespace {

enum class Kind { Missing, File, Folder };

// A link to a folder is the folder the user named; a dangling link is a file, as the folder
// listing lists it.
Kind kindOf(const QByteArray& path) {
    struct stat status {};
    if (::stat(path.constData(), &status) == 0) {
        return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::File;
    }
    return ::lstat(path.constData(), &status) == 0 ? Kind::File : Kind::Missing;
}

Text pathText(const QByteArray& path) {
    return text::fromUtf8(path.toStdString());
}

} // namespace

PathAdder::PathAdder(session::Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_modalWait(new QTimer(this)) {
    m_modalWait->setSingleShot(true);
    m_modalWait->setInterval(100);
    connect(m_modalWait, &QTimer::timeout, this, &PathAdder::startNext);
}

PathAdder::~PathAdder() = default;

void PathAdder::addPaths(const QList<QByteArray>& paths) {
    for (const QByteArray& path : paths) {
        switch (kindOf(path)) {
        case Kind::Missing:
            break;
        case Kind::File:
            if (m_waiting.empty() || m_waiting.back().what != session::AddWhat::Files) {
                m_waiting.push_back({session::AddWhat::Files, {}, {}});
            }
            m_waiting.back().files.push_back(pathText(path));
            break;
        case Kind::Folder: {
            QByteArray folder = path;
            if (!folder.endsWith('/')) {
                folder += '/';
            }
            m_waiting.push_back({session::AddWhat::FolderTree, {}, pathText(folder)});
            break;
        }
        }
    }
    startNext();
}

void PathAdder::addDropped(const QList<QByteArray>& paths) {
    if (m_session.isRunning()) {
        emit refused(QStringLiteral("Nothing was added: an operation is running"));
        return;
    }
    addPaths(paths);
}

void PathAdder::dropWaiting() {
    m_waiting.clear();
    m_modalWait->stop();
}

void PathAdder::startNext() {
    // A list command that asks about each entry must not see entries come in between.
    if (!m_waiting.empty() && QApplication::activeModalWidget()) {
        m_modalWait->start();
        return;
    }
    while (!m_waiting.empty() && !m_session.isRunning()) {
        const session::AddArguments args = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Refused only while another run goes on, which the loop's test excludes.
        m_session.add(args);
    }
}

} // namespace morwick::ui
