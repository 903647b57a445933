#include "operations/AddFolderWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "metadata/FileTags.h"
#include "operations/AbsolutePath.h"
#include "operations/EntryFiles.h"
#include "operations/TagPrefetch.h"
#include "operations/WorkerHost.h"
#include "platform/FileSystem.h"
#include "tags/Id3v1Reader.h"
#include "text/NaturalOrder.h"
#include "text/TextTools.h"

#include <cstring>
#include <string_view>

namespace morwick::operations {

namespace {

constexpr std::size_t NoTicket = static_cast<std::size_t>(-1);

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

void AddFolderWorker::prepareMedia(platform::ListedFolder& listing) {
    // Each media file once, in the one open the add makes of every file: its size, its last
    // 160 bytes (the ID3v1 block, an MPEG file's tag marks) and its first 3. Only the files
    // that may hold more go to the pool, handed over before the first entry is inserted.
    constexpr std::size_t TailRoom = 160;
    m_prepared.assign(listing.count(), {});
    m_hasPrepared.assign(listing.count(), false);
    std::vector<std::string> media;
    for (std::size_t i = 0; i < listing.count(); ++i) {
        if (listing.isFolder(i) || !metadata::readsMediaOf(listing.name(i)))
            continue;
        m_hasPrepared[i] = true;
        Prepared& file = m_prepared[i];
        unsigned char tail[TailRoom];
        unsigned char first[3];
        platform::FileHead head{first, sizeof first};
        platform::ReadTailResult result;
        file.read = listing.readFile(i, tail, TailRoom, file.size, result, &head);
        if (!file.read)
            continue;
        std::size_t tailSize = TailRoom;
        if (result == platform::ReadTailResult::TooShort &&
            file.size > tags::Id3v1Reader::tagSize) {
            // Between the block's size and the room: read again for the block alone.
            file.read = listing.readFile(i, tail, tags::Id3v1Reader::tagSize, file.size, result);
            if (!file.read)
                continue;
            tailSize = tags::Id3v1Reader::tagSize;
        }
        const bool tailRead = result == platform::ReadTailResult::Ok;
        if (tailRead)
            file.hasId3v1 = tags::Id3v1Reader::decodeTail(
                tail + tailSize - tags::Id3v1Reader::tagSize, file.id3v1);
        const std::string_view end(reinterpret_cast<const char*>(tail), tailRead ? tailSize : 0);
        if (metadata::mayHoldMediaTags(listing.name(i), first, head.read ? sizeof first : 0, end)) {
            file.ticket = media.size();
            media.push_back(m_pathBytes + std::string(listing.name(i)));
        }
    }
    if (!media.empty()) {
        if (!m_prefetch)
            m_prefetch = std::make_unique<TagPrefetch>();
        m_prefetch->read(std::move(media));
    }
}

bool AddFolderWorker::addFiles(platform::ListedFolder& listing) {
    prepareMedia(listing);
    // Without tags the files are still opened, for their size, but nothing of them is read.
    const std::size_t tailSize = metadata::tagsRead() ? tags::Id3v1Reader::tagSize : 0;
    const auto readFile = [this, &listing, tailSize](std::size_t i) {
        return [this, &listing, i, tailSize](std::uint64_t& size, filelist::OwnedTag& tag) {
            tags::Id3v1Data id3v1;
            bool tagged = false;
            std::shared_ptr<const metadata::MediaTags> media;
            if (m_hasPrepared[i]) {
                Prepared& file = m_prepared[i];
                if (file.ticket != NoTicket)
                    media = m_prefetch->take(file.ticket);
                if (!file.read)
                    return false;
                size = file.size;
                tagged = file.hasId3v1;
                id3v1 = file.id3v1;
            } else {
                unsigned char block[tags::Id3v1Reader::tagSize];
                platform::ReadTailResult tail;
                if (!listing.readFile(i, block, tailSize, size, tail))
                    return false;
                tagged = tailSize > 0 && tail == platform::ReadTailResult::Ok &&
                         tags::Id3v1Reader::decodeTail(block, id3v1);
            }
            if (!tagged && !media)
                return true;
            metadata::TagRecord record;
            if (metadata::makeTagRecord(tagged ? &id3v1 : nullptr, std::move(media), record))
                tag.assign(record);
            return true;
        };
    };
    bool completed = true;
    for (std::size_t i = 0; i < listing.count(); ++i) {
        if (listing.isFolder(i))
            continue;
        if (!nextEntry()) {
            completed = false;
            break;
        }
        addReadFileEntry(list(), m_path, nameText(listing.name(i)), m_startCount, readFile(i));
        stepProgress();
        if (progressPosition() >= progressMaximum())
            setProgressPosition(0);
    }
    if (m_prefetch)
        m_prefetch->clear();
    return completed;
}

void AddFolderWorker::finish() {
    undo().clear();
    host().showUnreadFolders(m_unread);
    m_levels.clear();
    m_prefetch.reset();
}

} // namespace morwick::operations
