// How the list tells its observer what changed, one call per change or one per kind for a batch.

#include "filelist/FileList.h"
#include "filelist/RowRange.h"

bool TFileList::Batching() const {
    return updateOwner_.load() == std::this_thread::get_id();
}

void TFileList::NotifyAppended(int first, int count) {
    if (Batching()) {
        pending_.Reset = true;
    } else if (IFileListObserver* observer = observer_.load()) {
        observer->RowsAppended(first, count);
    }
}

void TFileList::NotifyChanged(int first, int last) {
    if (Batching()) {
        Widen(pending_.ChangedFirst, pending_.ChangedLast, first, last);
    } else if (IFileListObserver* observer = observer_.load()) {
        observer->RowsChanged(first, last);
    }
}

void TFileList::NotifySelection(int first, int last) {
    if (Batching()) {
        Widen(pending_.SelectionFirst, pending_.SelectionLast, first, last);
    } else if (IFileListObserver* observer = observer_.load()) {
        observer->SelectionChanged(first, last);
    }
}

void TFileList::NotifyRemoved(int first, int count) {
    if (Batching()) {
        pending_.Reset = true;
    } else if (IFileListObserver* observer = observer_.load()) {
        observer->RowsRemoved(first, count);
    }
}

void TFileList::NotifyReset() {
    if (Batching()) {
        pending_.Reset = true;
    } else if (IFileListObserver* observer = observer_.load()) {
        observer->ListReset();
    }
}

void TFileList::NotifyCount() {
    if (Batching()) {
        pending_.CountChanged = true;
    } else if (IFileListObserver* observer = observer_.load()) {
        observer->FileCountChanged(Count());
    }
}

void TFileList::BeginUpdate() {
    if (Batching()) {
        ++updateDepth_;
        return;
    }
    // One thread batches at a time; another thread's scope simply waits its turn for nothing:
    // it sends its changes as they come.
    std::thread::id none;
    if (updateOwner_.compare_exchange_strong(none, std::this_thread::get_id())) {
        updateDepth_ = 1;
        pending_ = TPending{};
    }
}

void TFileList::EndUpdate() {
    if (!Batching() || --updateDepth_ > 0)
        return;
    const TPending pending = pending_;
    updateOwner_.store(std::thread::id());
    IFileListObserver* observer = observer_.load();
    if (!observer)
        return;
    if (pending.Reset) {
        observer->ListReset();
    } else {
        if (pending.ChangedFirst >= 0)
            observer->RowsChanged(pending.ChangedFirst, pending.ChangedLast);
        if (pending.SelectionFirst >= 0)
            observer->SelectionChanged(pending.SelectionFirst, pending.SelectionLast);
    }
    if (pending.CountChanged || pending.Reset)
        observer->FileCountChanged(Count());
}

TFileList::TUpdateScope::TUpdateScope(TFileList& list) : list_(list) {
    list_.BeginUpdate();
}

TFileList::TUpdateScope::~TUpdateScope() {
    list_.EndUpdate();
}
