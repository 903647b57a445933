#include "operations/AddFolderWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/AbsolutePath.h"
#include "operations/EntryFiles.h"
#include "operations/WorkerHost.h"
#include "platform/FileSystem.h"
#include "tags/Id3v1Reader.h"
#include "text/NaturalOrder.h"
#include "text/TextTools.h"

#include <cstring>
#include <string_view>

namespace morwick::operations {

namespace {

// A listed name as text. Plain ASCII, by far the most common, is widened at once.
Text nameText(std::string_view bytes) {
    Text text(bytes.size(), Char());
    Char* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned char high = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        high |= in[i];
        out[i] = in[i];
    }
    if (high >= 0x80)
        return text::fromUtf8(bytes);
    return text;
}

} // namespace

struct AddFolderWorker::Level {
    platform::ListedFolder listing;
    std::size_t pathLength = 0;
    std::size_t bytesLength = 0;
    std::size_t next = 0;
    bool unread = false; // told already: a folder is one of the unread ones once at most
};

AddFolderWorker::AddFolderWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                                 const Text& folder, bool withSubfolders)
    : ListWorker(list, undo), m_folder(text::includeSlash(absolutePath(folder))),
      m_withSubfolders(withSubfolders), m_sorter(std::make_unique<text::NaturalSorter>()) {}

AddFolderWorker::~AddFolderWorker() = default;

void AddFolderWorker::prepare() {
    m_startCount = list().count();
    // The number of files is not known in advance: the bar cycles.
    setProgressMaximum(progressCycle);
}

AddFolderWorker::Level& AddFolderWorker::level(std::size_t depth) {
    if (depth == m_levels.size())
        m_levels.push_back(std::make_unique<Level>());
    Level& at = *m_levels[depth];
    at.pathLength = m_path.size();
    at.bytesLength = m_pathBytes.size();
    at.next = 0;
    at.unread = false;
    return at;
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

void AddFolderWorker::execute() {
    if (terminated())
        return;
    m_path = m_folder;
    m_pathBytes = text::toUtf8(m_folder);
    std::size_t depth = 0;
    if (!level(0).listing.read(m_pathBytes)) {
        noteUnread(*m_levels[0], m_levels[0]->listing.error());
        return;
    }
    sortListing(m_levels[0]->listing);
    if (m_levels[0]->listing.error() != 0)
        noteUnread(*m_levels[0], m_levels[0]->listing.error());
    // Down into each subfolder from its open parent, which is closed meanwhile; up again through
    // the subfolder's "..". No recursion: a deep tree costs no stack.
    for (;;) {
        Level& here = *m_levels[depth];
        platform::ListedFolder& listing = here.listing;
        std::size_t i = here.next;
        if (m_withSubfolders)
            while (i < listing.count() && (!listing.isFolder(i) || listing.isHidden(i)))
                ++i;
        if (m_withSubfolders && i < listing.count()) {
            here.next = i + 1;
            // The stop is tested on entering each folder.
            if (terminated())
                return;
            const std::string_view name = listing.name(i);
            m_path.append(nameText(name)).push_back(text::PathSeparator);
            m_pathBytes.append(name).push_back(platform::Separator);
            Level& below = level(depth + 1);
            const bool read = below.listing.readSubfolder(listing, i, m_pathBytes);
            // No folder stays open while the ones below it are walked.
            listing.close();
            if (read) {
                sortListing(below.listing);
                if (below.listing.error() != 0)
                    noteUnread(below, below.listing.error());
                ++depth;
                continue;
            }
            noteUnread(below, below.listing.error());
            m_path.resize(here.pathLength);
            m_pathBytes.resize(here.bytesLength);
            if (!listing.reopen())
                noteUnread(here, listing.error()); // its files are out of reach; its subfolders not
            continue;
        }
        // A folder that could not be opened again has its files out of reach (told already).
        if (listing.isOpen() && !addFiles(listing))
            return;
        if (depth == 0)
            return;
        Level& above = *m_levels[depth - 1];
        m_path.resize(above.pathLength);
        m_pathBytes.resize(above.bytesLength);
        const bool reopened = above.listing.reopenThrough(listing);
        listing.close();
        --depth;
        if (!reopened)
            noteUnread(above, above.listing.error());
    }
}

// Files and subfolders alike in the order a file manager shows them, not the file system's.
void AddFolderWorker::sortListing(platform::ListedFolder& listing) {
    m_sortNames.clear();
    for (std::size_t i = 0; i < listing.count(); ++i)
        m_sortNames.push_back(listing.name(i));
    listing.reorder(m_sorter->order(m_sortNames));
}

bool AddFolderWorker::addFiles(platform::ListedFolder& listing) {
    const auto readFile = [&listing](std::size_t i) {
        return [&listing, i](std::uint64_t& size, tags::Id3v1Data& record, bool& tagged) {
            unsigned char block[tags::Id3v1Reader::tagSize];
            platform::ReadTailResult tail;
            if (!listing.readFile(i, block, sizeof block, size, tail))
                return false;
            tagged = tail == platform::ReadTailResult::Ok &&
                     tags::Id3v1Reader::decodeTail(block, record);
            return true;
        };
    };
    for (std::size_t i = 0; i < listing.count(); ++i) {
        if (listing.isFolder(i))
            continue;
        if (!nextEntry())
            return false;
        addReadFileEntry(list(), m_path, nameText(listing.name(i)), m_startCount, readFile(i));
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
