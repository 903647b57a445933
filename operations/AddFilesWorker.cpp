#include "operations/AddFilesWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/AbsolutePath.h"
#include "operations/EntryFiles.h"
#include "platform/FileSystem.h"

namespace morwick::operations {

AddFilesWorker::AddFilesWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                               std::vector<Text> files)
    : ListWorker(list, undo), m_files(std::move(files)) {
    for (Text& path : m_files)
        path = absolutePath(path);
}

void AddFilesWorker::prepare() {
    m_startCount = list().count();
    setProgressMaximum(static_cast<int>(m_files.size()) - 1);
}

void AddFilesWorker::execute() {
    for (const Text& path : m_files) {
        if (!nextEntry())
            return;
        std::uint64_t size = 0;
        // A chosen file that has vanished ends the run; the files before it stay. A link whose
        // name is there is added, with the size a folder listing would give it.
        if (!platform::entrySize(text::toUtf8(path), size))
            return;
        addFileEntry(list(), path, m_startCount, size);
        stepProgress();
    }
}

void AddFilesWorker::finish() {
    undo().clear();
    m_files.clear();
    m_files.shrink_to_fit();
}

} // namespace morwick::operations
