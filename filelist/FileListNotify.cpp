// How the list tells its observer what changed: one call per change, after the lock is released.

#include "filelist/FileList.h"

void TFileList::NotifyAppended(int first, int count) {
    if (IFileListObserver* observer = observer_.load())
        observer->RowsAppended(first, count);
}

void TFileList::NotifyChanged(int first, int last) {
    if (IFileListObserver* observer = observer_.load())
        observer->RowsChanged(first, last);
}

void TFileList::NotifySelection(int first, int last) {
    if (IFileListObserver* observer = observer_.load())
        observer->SelectionChanged(first, last);
}

void TFileList::NotifyRemoved(int first, int count) {
    if (IFileListObserver* observer = observer_.load())
        observer->RowsRemoved(first, count);
}

void TFileList::NotifyReset() {
    if (IFileListObserver* observer = observer_.load())
        observer->ListReset();
}

void TFileList::NotifyCount() {
    if (IFileListObserver* observer = observer_.load())
        observer->FileCountChanged(Count());
}

void TFileList::UpdateFileCount() {
    NotifyCount();
}

TFileList::TUpdateScope::TUpdateScope(TFileList& list)
    : list_(list), observer_(list.observer_.load()) {
    if (observer_)
        observer_->BatchBegun();
}

TFileList::TUpdateScope::~TUpdateScope() {
    if (observer_)
        observer_->BatchEnded(list_.Count());
}
