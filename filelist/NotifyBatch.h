#pragma once

// What an observer holds of one thread's changes while that thread's FileList::UpdateScope is
// open, handed on when the outermost scope closes as one call per kind: listReset when rows
// were appended, removed or reset (the rows are read again anyway), else one rowsChanged and
// one selectionChanged over the rows touched; then the count when it changed or rows moved.
// Not locked: it belongs to the thread whose scope it holds.

#include "filelist/FileListObserver.h"

namespace morwick::filelist {

class NotifyBatch {
public:
    void begin() { ++m_depth; }
    // True when the outermost scope closed: the held changes are to be sent now.
    bool end();
    bool open() const { return m_depth > 0; }

    void rowsAppended() { m_reset = true; }
    void rowsRemoved() { m_reset = true; }
    void listReset() { m_reset = true; }
    void rowsChanged(int first, int last);
    void selectionChanged(int first, int last);
    void fileCountChanged() { m_countChanged = true; }

    // Hands what it holds to observer and forgets it; count is the list's entry count now.
    void send(FileListObserver& observer, int count);

private:
    int m_depth = 0;
    bool m_reset = false;
    bool m_countChanged = false;
    int m_changedFirst = -1, m_changedLast = -1;
    int m_selectionFirst = -1, m_selectionLast = -1;
};

} // namespace morwick::filelist
