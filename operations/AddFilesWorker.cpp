#include "operations/AddFilesWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "metadata/FileTags.h"
#include "operations/AbsolutePath.h"
#include "operations/EntryFiles.h"
#include "operations/TagPrefetch.h"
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
    // The richer reads go to the pool at once, for it to read ahead of the adds.
    constexpr std::size_t NoTicket = static_cast<std::size_t>(-1);
    std::vector<std::size_t> tickets(m_files.size(), NoTicket);
    std::vector<std::string> media;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        std::string bytes = text::toUtf8(m_files[i]);
        if (metadata::readsMediaOf(bytes)) {
            tickets[i] = media.size();
            media.push_back(std::move(bytes));
        }
    }
    TagPrefetch prefetch;
    if (!media.empty())
        prefetch.read(std::move(media));
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const Text& path = m_files[i];
        if (!nextEntry())
            return;
        std::uint64_t size = 0;
        // A chosen file that has vanished ends the run; the files before it stay. A link whose
        // name is there is added, with the size a folder listing would give it.
        if (!platform::entrySize(text::toUtf8(path), size))
            return;
        const std::size_t ticket = tickets[i];
        addFileEntry(list(), path, m_startCount, size, [&prefetch, ticket] {
            return ticket == NoTicket ? nullptr : prefetch.take(ticket);
        });
        stepProgress();
    }
}

void AddFilesWorker::finish() {
    undo().clear();
    m_files.clear();
    m_files.shrink_to_fit();
}

} // namespace morwick::operations
