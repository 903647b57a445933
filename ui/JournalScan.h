#pragma once

// The look at the journal at start-up, on a thread of its own: the batch files are read whole,
// which takes a while when they are large, and the window is shown meanwhile. Found tells what
// it found, on the thread that made the scan; nothing arrives once the scan is gone.

#include "ui/UnreadFoldersNotice.h"

#include <QObject>
#include <string>
#include <thread>

namespace morwick::ui {

class JournalScan : public QObject {
    Q_OBJECT
public:
    // folder: journal::journalFolder(), read by the caller (the environment is the owner
    // thread's).
    explicit JournalScan(std::string folder, QObject* parent = nullptr);
    // Waits for the thread.
    ~JournalScan() override;

    // What it found has been told, on the owner thread.
    bool isDone() const { return m_done; }

signals:
    // The batch a crash or kill cut short, as ui/UndoNotices.h tells it; not sent when there is
    // none.
    void found(const morwick::ui::StatusNotice& notice);

private:
    bool m_done = false;
    std::thread m_thread; // last: started once the rest is set up
};

} // namespace morwick::ui
