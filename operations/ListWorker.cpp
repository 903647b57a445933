#include "operations/ListWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"

namespace morwick::operations {

void ListWorker::runEntryLoop(bool selectionOnly, bool record,
                              const std::function<void(int index)>& work) {
    const int count = m_list.count();
    const int first = selectionOnly ? m_list.currentIndex() : 0;
    if (first < 0)
        return;
    for (int index = first; index < count; ++index) {
        if (!nextEntry())
            return;
        stepProgress();
        if (record)
            m_undo.recordEntry(index);
        // Tested as each entry is reached: a change of selection during the run counts.
        if (selectionOnly && !m_list.isSelected(index))
            continue;
        work(index);
    }
}

} // namespace morwick::operations
