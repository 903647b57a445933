#include "operations/FolderReadAhead.h"

#include "text/NaturalOrder.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string_view>

namespace morwick::operations {

namespace {

// A folder's files come after all of its subfolders.
constexpr std::uint32_t FilesPlace = std::numeric_limits<std::uint32_t>::max();

void sortListing(platform::ListedFolder& listing, text::NaturalSorter& sorter) {
    std::vector<std::string_view> names;
    names.reserve(listing.count());
    for (std::size_t i = 0; i < listing.count(); ++i)
        names.push_back(listing.name(i));
    listing.reorder(sorter.order(names));
}

} // namespace

FolderReadAhead::FolderReadAhead(bool withSubfolders, unsigned threads)
    : m_withSubfolders(withSubfolders), m_window(8 * static_cast<std::size_t>(threads)),
      m_walkSorter(std::make_unique<text::NaturalSorter>()) {
    m_threads.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        m_threads.emplace_back([this] { runThread(); });
}

FolderReadAhead::~FolderReadAhead() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

unsigned FolderReadAhead::defaultThreads() {
    // Each thread holds a folder and a file open at most, and the window a folder per piece;
    // under a tight limit the walk keeps to its own two.
    if (platform::descriptorLimit() < 512)
        return 0;
    // Mostly waiting for the disk when it is cold: more threads than cores keep it busy.
    return std::clamp(2 * std::thread::hardware_concurrency(), 4u, 16u);
}

std::shared_ptr<FolderReadAhead::Folder> FolderReadAhead::start(const std::string& pathBytes) {
    auto root = std::make_shared<Folder>();
    root->pathBytes = pathBytes;
    root->root = true;
    root->state = Folder::Claimed;
    list(root, false, *m_walkSorter);
    return root;
}

std::shared_ptr<FolderReadAhead::Folder>
FolderReadAhead::child(const Folder& parent, std::uint32_t item, std::size_t place) {
    auto folder = std::make_shared<Folder>();
    folder->key = parent.key;
    folder->key.push_back(static_cast<std::uint32_t>(place));
    const std::string_view name = parent.listing.name(item);
    folder->pathBytes.reserve(parent.pathBytes.size() + name.size() + 1);
    folder->pathBytes.append(parent.pathBytes).append(name).push_back(platform::Separator);
    folder->item = item;
    return folder;
}

void FolderReadAhead::list(const std::shared_ptr<Folder>& shared, bool byPool,
                           text::NaturalSorter& sorter) {
    Folder& folder = *shared;
    folder.read = folder.root ? folder.listing.read(folder.pathBytes)
                              : folder.listing.readByPath(folder.pathBytes);
    std::size_t runs = 0;
    std::size_t wake = 0;
    if (folder.read) {
        platform::ListedFolder& listing = folder.listing;
        sortListing(listing, sorter);
        for (std::size_t i = 0; i < listing.count(); ++i) {
            if (!listing.isFolder(i))
                folder.files.push_back(static_cast<std::uint32_t>(i));
            else if (m_withSubfolders && !listing.isHidden(i))
                folder.subfolders.push_back(
                    child(folder, static_cast<std::uint32_t>(i), folder.subfolders.size()));
        }
        runs = (folder.files.size() + RunFiles - 1) / RunFiles;
        folder.reads.resize(runs);
        // A single run is read with the listing, and the folder closed at once.
        if (runs == 1)
            readFiles(folder, 0);
        if (runs <= 1)
            listing.close();
    }
    {
        std::lock_guard lock(m_mutex);
        folder.state = Folder::Done;
        folder.byPool = byPool;
        if (folder.dropped) {
            folder.listing.close();
        } else {
            const bool single = runs == 1;
            folder.runs.assign(runs, single ? Folder::Done : Folder::Queued);
            folder.runCounted.assign(runs, false);
            folder.runsLeft = single ? 0 : runs;
            // Without threads the walk reads everything as it comes to it: nothing to queue.
            if (!m_threads.empty())
                queue(shared);
        }
        notifyDone();
        // A sleeping thread for each piece found while the window has room, no more: waking
        // one costs more than the piece on some machines.
        if (m_ahead < m_window)
            wake =
                std::min(folder.dropped ? 0 : folder.subfolders.size() + folder.runsLeft, m_idle);
    }
    for (std::size_t i = 0; i < wake; ++i)
        m_work.notify_one();
}

void FolderReadAhead::queue(const std::shared_ptr<Folder>& shared) {
    const Folder& folder = *shared;
    for (const std::shared_ptr<Folder>& below : folder.subfolders)
        m_queue.push({below, NoRun, below->key});
    std::vector<std::uint32_t> key = folder.key;
    key.push_back(FilesPlace);
    key.push_back(0);
    for (std::size_t run = 0; run < folder.runs.size(); ++run) {
        if (folder.runs[run] != Folder::Queued)
            continue;
        key.back() = static_cast<std::uint32_t>(run);
        m_queue.push({shared, run, key});
    }
}

void FolderReadAhead::notifyDone() {
    if (m_walkWaits)
        m_done.notify_all();
}

void FolderReadAhead::readFiles(Folder& folder, std::size_t run) {
    const std::size_t first = run * RunFiles;
    const std::size_t end = std::min(folder.files.size(), first + RunFiles);
    folder.reads[run] = std::make_unique<ListedFileRead[]>(end - first);
    for (std::size_t k = first; k < end; ++k)
        readListedFile(folder.listing, folder.files[k], folder.pathBytes, folder.fileRead(k));
}

void FolderReadAhead::readRun(Folder& folder, std::size_t run) {
    readFiles(folder, run);
    {
        std::lock_guard lock(m_mutex);
        folder.runs[run] = Folder::Done;
        // The last run closes the folder: no other reads it any more.
        if (--folder.runsLeft == 0)
            folder.listing.close();
        notifyDone();
    }
}

void FolderReadAhead::runThread() {
    text::NaturalSorter sorter;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_stop && (m_ahead >= m_window || m_queue.empty())) {
            ++m_idle;
            m_work.wait(lock,
                        [this] { return m_stop || (m_ahead < m_window && !m_queue.empty()); });
            --m_idle;
        }
        if (m_stop)
            return;
        Work work = m_queue.top();
        m_queue.pop();
        Folder& folder = *work.folder;
        if (folder.dropped)
            continue;
        if (work.run == NoRun) {
            if (folder.state != Folder::Queued)
                continue;
            folder.state = Folder::Claimed;
            folder.counted = true;
            ++m_ahead;
            lock.unlock();
            list(work.folder, true, sorter);
        } else {
            if (folder.runs[work.run] != Folder::Queued)
                continue;
            folder.runs[work.run] = Folder::Claimed;
            folder.runCounted[work.run] = true;
            ++m_ahead;
            lock.unlock();
            readRun(folder, work.run);
        }
        lock.lock();
    }
}

void FolderReadAhead::take(bool counted) {
    if (!counted)
        return;
    // Threads that found the window full sleep until half of it is free again, rather than
    // waking for every piece taken.
    if (m_ahead-- == m_window / 2 + 1 && m_idle > 0)
        m_work.notify_all();
}

bool FolderReadAhead::enter(std::shared_ptr<Folder>& folder, int& error) {
    bool again = false;
    {
        std::unique_lock lock(m_mutex);
        if (folder->state == Folder::Queued) {
            folder->state = Folder::Claimed; // the walk lists it itself, below
            again = true;
        } else {
            waitDone(lock, [&] { return folder->state == Folder::Done; });
            take(folder->counted);
            folder->counted = false;
        }
    }
    if (!again && folder->byPool) {
        // Listed ahead: still the one at its path? Gone, it is told as an open would tell it.
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        if (!platform::folderIdentity(folder->pathBytes, false, device, inode, error)) {
            leave(*folder);
            return false;
        }
        if (!folder->read || device != folder->listing.device() ||
            inode != folder->listing.inode()) {
            // Another folder in its place, or one the pool could not read: the walk's own turn.
            leave(*folder);
            auto fresh = std::make_shared<Folder>();
            fresh->key = folder->key;
            fresh->pathBytes = folder->pathBytes;
            fresh->item = folder->item;
            fresh->state = Folder::Claimed;
            folder = std::move(fresh);
            again = true;
        }
    }
    if (again)
        list(folder, false, *m_walkSorter);
    error = folder->listing.error();
    return folder->read;
}

void FolderReadAhead::waitRun(Folder& folder, std::size_t run) {
    {
        std::unique_lock lock(m_mutex);
        if (run >= folder.runs.size())
            return; // no such run
        if (folder.runs[run] == Folder::Queued) {
            folder.runs[run] = Folder::Claimed;
        } else {
            waitDone(lock, [&] { return folder.runs[run] == Folder::Done; });
            take(folder.runCounted[run]);
            folder.runCounted[run] = false;
            return;
        }
    }
    readRun(folder, run);
}

bool FolderReadAhead::readFilesAgain(Folder& folder, int& error) {
    for (std::size_t run = 0; run < folder.runs.size(); ++run)
        waitRun(folder, run);
    // Every run is done: the listing is the walk's alone.
    if (!folder.listing.reopen()) {
        error = folder.listing.error();
        return false;
    }
    for (std::size_t run = 0; run < folder.runs.size(); ++run)
        readFiles(folder, run);
    folder.listing.close();
    return true;
}

void FolderReadAhead::leave(Folder& folder) {
    std::lock_guard lock(m_mutex);
    drop(folder);
}

void FolderReadAhead::drop(Folder& top) {
    // No recursion: a deep tree costs no stack.
    std::vector<Folder*> folders{&top};
    while (!folders.empty()) {
        Folder& folder = *folders.back();
        folders.pop_back();
        folder.dropped = true;
        take(folder.counted);
        folder.counted = false;
        for (std::size_t run = 0; run < folder.runs.size(); ++run) {
            take(folder.runCounted[run]);
            folder.runCounted[run] = false;
        }
        // Subfolders are known once the listing is done; one still being listed drops its own.
        if (folder.state == Folder::Done)
            for (const std::shared_ptr<Folder>& below : folder.subfolders)
                if (below)
                    folders.push_back(below.get());
    }
}

} // namespace morwick::operations
