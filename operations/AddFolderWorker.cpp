#include "operations/AddFolderWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/AbsolutePath.h"
#include "operations/EntryFiles.h"
#include "operations/FolderReadAhead.h"
#include "operations/WorkerHost.h"
#include "platform/FileSystem.h"
#include "text/TextTools.h"

#include <cstring>
#include <string_view>

namespace morwick::operations {

struct AddFolderWorker::Level {
    std::shared_ptr<FolderReadAhead::Folder> folder;
    std::size_t pathLength = 0;
    std::size_t bytesLength = 0;
    std::size_t next = 0;
    bool unread = false;    // told already: a folder is one of the unread ones once at most
    bool filesLost = false; // not at its path when last looked for
    bool moved = false;     // another folder at its path when last looked for
};

AddFolderWorker::AddFolderWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                                 const Text& folder, bool withSubfolders)
    : ListWorker(list, undo), m_folder(text::includeSlash(absolutePath(folder))),
      m_withSubfolders(withSubfolders) {}

AddFolderWorker::~AddFolderWorker() = default;

void AddFolderWorker::prepare() {
    m_startCount = list().count();
    // The number of files is not known in advance: the bar cycles.
    setProgressMaximum(progressCycle);
}

void AddFolderWorker::noteUnread(Level& folder, int error) {
    if (folder.unread)
        return;
    folder.unread = true;
    if (m_unread.count++ == 0) {
        m_unread.firstFolder = m_path;
        m_unread.firstReason = std::strerror(error);
    }
    host().folderUnreadable(m_path, error);
}

void AddFolderWorker::checkAgain(Level& level) {
    const FolderReadAhead::Folder& folder = *level.folder;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    int error = 0;
    // The folder given to the add may be reached through a link; those below it never are.
    level.filesLost = !platform::folderIdentity(m_pathBytes, folder.root, device, inode, error);
    if (level.filesLost) {
        noteUnread(level, error);
        return;
    }
    level.moved = device != folder.listing.device() || inode != folder.listing.inode();
}

void AddFolderWorker::execute() {
    if (terminated())
        return;
    m_path = m_folder;
    m_pathBytes = text::toUtf8(m_folder);
    FolderReadAhead ahead(m_withSubfolders, FolderReadAhead::defaultThreads());
    m_levels.clear();
    m_levels.push_back({ahead.start(m_pathBytes), m_path.size(), m_pathBytes.size()});
    if (!m_levels[0].folder->read) {
        noteUnread(m_levels[0], m_levels[0].folder->listing.error());
        return;
    }
    if (m_levels[0].folder->listing.error() != 0)
        noteUnread(m_levels[0], m_levels[0].folder->listing.error());
    // Down into each subfolder and up again, with no recursion: a deep tree costs no stack.
    for (;;) {
        Level& here = m_levels.back();
        FolderReadAhead::Folder& folder = *here.folder;
        if (here.next < folder.subfolders.size()) {
            std::shared_ptr<FolderReadAhead::Folder>& below = folder.subfolders[here.next++];
            // The stop is tested on entering each folder.
            if (terminated())
                return;
            const std::string_view name = folder.listing.name(below->item);
            m_path.append(listedNameText(name)).push_back(text::PathSeparator);
            m_pathBytes.append(name).push_back(platform::Separator);
            int error = 0;
            const bool read = ahead.enter(below, error);
            m_levels.push_back({below, m_path.size(), m_pathBytes.size()});
            below.reset(); // the level holds it now
            if (read) {
                if (error != 0)
                    noteUnread(m_levels.back(), error);
                continue;
            }
            noteUnread(m_levels.back(), error);
            ahead.leave(*m_levels.back().folder);
            m_levels.pop_back();
            Level& parent = m_levels.back();
            m_path.resize(parent.pathLength);
            m_pathBytes.resize(parent.bytesLength);
            checkAgain(parent);
            continue;
        }
        if (!here.filesLost && !addFiles(ahead, here))
            return;
        ahead.leave(folder);
        if (m_levels.size() == 1)
            return;
        m_levels.pop_back();
        Level& parent = m_levels.back();
        m_path.resize(parent.pathLength);
        m_pathBytes.resize(parent.bytesLength);
        checkAgain(parent);
    }
}

bool AddFolderWorker::addFiles(FolderReadAhead& ahead, Level& level) {
    FolderReadAhead::Folder& folder = *level.folder;
    if (level.moved) {
        // Another folder by the same path: the names listed are looked for in it.
        int error = 0;
        if (!ahead.readFilesAgain(folder, error)) {
            noteUnread(level, error);
            return true;
        }
    }
    for (std::size_t k = 0; k < folder.files.size(); ++k) {
        if (k % FolderReadAhead::RunFiles == 0) {
            if (k > 0)
                FolderReadAhead::doneWithRun(folder, k / FolderReadAhead::RunFiles - 1);
            ahead.waitRun(folder, k / FolderReadAhead::RunFiles);
        }
        if (!nextEntry())
            return false;
        ListedFileRead& read = folder.fileRead(k);
        addReadFileEntry(list(), m_path, std::move(read.name), m_startCount,
                         [&read](std::uint64_t& size, filelist::OwnedTag& tag) {
                             if (!read.found)
                                 return false;
                             size = read.size;
                             if (read.hasRecord)
                                 tag.assign(read.record);
                             return true;
                         });
        stepProgress();
        if (progressPosition() >= progressMaximum())
            setProgressPosition(0);
    }
    return true;
}

void AddFolderWorker::finish() {
    undo().clear();
    host().showUnreadFolders(m_unread);
    m_levels.clear();
}

} // namespace morwick::operations
