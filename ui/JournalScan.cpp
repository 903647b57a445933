#include "ui/JournalScan.h"

#include "journal/BatchReader.h"
#include "ui/UndoNotices.h"

namespace morwick::ui {

JournalScan::JournalScan(std::string folder, QObject* parent) : QObject(parent) {
    m_thread = std::thread([this, folder = std::move(folder)] {
        std::optional<StatusNotice> notice = cutShortNotice(journal::listBatches(folder));
        // Queued to this object's thread: the destructor joins first, so this is alive.
        QMetaObject::invokeMethod(
            this,
            [this, notice = std::move(notice)] {
                m_done = true;
                if (notice) {
                    emit found(*notice);
                }
            },
            Qt::QueuedConnection);
    });
}

JournalScan::~JournalScan() {
    m_thread.join();
}

} // namespace morwick::ui
