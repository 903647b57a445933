// How the list tells its observer what changed: one call per change, after the lock is released.

#include "filelist/FileList.h"

namespace morwick::filelist {

void FileList::notifyAppended(int first, int count) {
    if (FileListObserver* observer = m_observer.load())
        observer->rowsAppended(first, count);
}

void FileList::notifyChanged(int first, int last) {
    if (FileListObserver* observer = m_observer.load())
        observer->rowsChanged(first, last);
}

void FileList::notifySelection(int first, int last) {
    if (FileListObserver* observer = m_observer.load())
        observer->selectionChanged(first, last);
}

void FileList::notifyRemoved(int first, int count) {
    if (FileListObserver* observer = m_observer.load())
        observer->rowsRemoved(first, count);
}

void FileList::notifyReset() {
    if (FileListObserver* observer = m_observer.load())
        observer->listReset();
}

void FileList::notifyCount() {
    if (FileListObserver* observer = m_observer.load())
        observer->fileCountChanged(count());
}

void FileList::updateFileCount() {
    notifyCount();
}

FileList::UpdateScope::UpdateScope(FileList& list)
    : m_list(list), m_observer(list.m_observer.load()) {
    if (m_observer)
        m_observer->batchBegun();
}

FileList::UpdateScope::~UpdateScope() {
    if (m_observer)
        m_observer->batchEnded(m_list.count());
}

} // namespace morwick::filelist
