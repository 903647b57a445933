#include "filelist/NotifyBatch.h"

#include "filelist/RowRange.h"

namespace morwick::filelist {

bool NotifyBatch::end() {
    // A scope that closes without one open (the observer came in meanwhile) sends nothing.
    if (m_depth == 0)
        return false;
    return --m_depth == 0;
}

void NotifyBatch::rowsChanged(int first, int last) {
    widen(m_changedFirst, m_changedLast, first, last);
}

void NotifyBatch::selectionChanged(int first, int last) {
    widen(m_selectionFirst, m_selectionLast, first, last);
}

void NotifyBatch::send(FileListObserver& observer, int count) {
    const NotifyBatch held = *this;
    *this = NotifyBatch{};
    m_depth = held.m_depth;
    if (held.m_reset) {
        observer.listReset();
    } else {
        if (held.m_changedFirst >= 0)
            observer.rowsChanged(held.m_changedFirst, held.m_changedLast);
        if (held.m_selectionFirst >= 0)
            observer.selectionChanged(held.m_selectionFirst, held.m_selectionLast);
    }
    if (held.m_countChanged || held.m_reset)
        observer.fileCountChanged(count);
}

} // namespace morwick::filelist
