#pragma once

// What the file list tells its one observer (the window's model) about its changes.
//
// Threading: every call comes from the thread that made the change (a worker or the
// user-interface thread), after the list's mutex has been released, so an observer may read the
// list back from inside a call. Calls from one thread arrive in the order of its changes. Rows
// are appended only by one thread at a time (the running add operation); rows are removed,
// inserted in the middle or reordered only on the user-interface thread while no operation
// runs. A FileList::UpdateScope is told as batchBegun and batchEnded around the changes made
// inside it, from its thread; the observer may hold that thread's changes until then and hand
// them on as one (filelist/NotifyBatch.h).

namespace morwick::filelist {

class FileListObserver {
public:
    virtual ~FileListObserver() = default;

    // Entries first .. first + count - 1 were appended at the end of the list.
    virtual void rowsAppended(int first, int count) = 0;

    // The texts or state images of entries first..last may have changed.
    virtual void rowsChanged(int first, int last) = 0;

    // The Selected flags of entries first..last may have changed.
    virtual void selectionChanged(int first, int last) = 0;

    // Entries first .. first + count - 1 were removed; those after them moved up.
    virtual void rowsRemoved(int first, int count) = 0;

    // Entries were removed, inserted or reordered in bulk: read every row, its selection and
    // the count again.
    virtual void listReset() = 0;

    // The entry count is now count (the status line's file count).
    virtual void fileCountChanged(int count) = 0;

    // This thread opened, or closed, an update scope; scopes nest. count is the entry count
    // when it closed.
    virtual void batchBegun() {}
    virtual void batchEnded(int /*count*/) {}
};

} // namespace morwick::filelist
