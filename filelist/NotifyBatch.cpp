#include "filelist/NotifyBatch.h"

#include "filelist/RowRange.h"

bool TNotifyBatch::End() {
    // A scope that closes without one open (the observer came in meanwhile) sends nothing.
    if (depth_ == 0)
        return false;
    return --depth_ == 0;
}

void TNotifyBatch::RowsChanged(int first, int last) {
    Widen(changedFirst_, changedLast_, first, last);
}

void TNotifyBatch::SelectionChanged(int first, int last) {
    Widen(selectionFirst_, selectionLast_, first, last);
}

void TNotifyBatch::Send(IFileListObserver& observer, int count) {
    const TNotifyBatch held = *this;
    *this = TNotifyBatch{};
    depth_ = held.depth_;
    if (held.reset_) {
        observer.ListReset();
    } else {
        if (held.changedFirst_ >= 0)
            observer.RowsChanged(held.changedFirst_, held.changedLast_);
        if (held.selectionFirst_ >= 0)
            observer.SelectionChanged(held.selectionFirst_, held.selectionLast_);
    }
    if (held.countChanged_ || held.reset_)
        observer.FileCountChanged(count);
}
