#pragma once

// The reading half of a folder add, on a small pool of threads ahead of the thread that inserts
// the entries: folders are listed, put in natural order and their files read (sizes and tags)
// in the very order the walk will want them (a folder's listing, then its subfolders' with
// everything below them, then its files, a run at a time). At most a window of that work is
// done ahead of the walk, so memory and open folders stay few however large the tree; what
// the walk wants and no thread has begun, it does itself, so a pool of no threads is the plain
// serial walk. Nothing read is kept past the folder the walk is done with.
//
// Each folder below the one given is opened by its path, never through a link at its end, and
// the walk opens it again by that path when it comes to it, to know it is still the one read
// ahead (same device and inode) and fails as the walk's own open would have. A file read ahead
// is added as it was read, even when it has gone by the time its entry goes in.

#include "operations/ListedFileRead.h"
#include "platform/FileSystem.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace morwick::text {
class NaturalSorter;
} // namespace morwick::text

namespace morwick::operations {

class FolderReadAhead {
public:
    // Files read in one piece of work.
    static constexpr std::size_t RunFiles = 32;

    // One folder of the tree. What the listing gives is the walk's to read once listing()
    // returned for it, and stays as it is until the folder is left.
    struct Folder {
        std::vector<std::uint32_t> key; // its place in the walk's order
        std::string pathBytes;          // ends in the separator
        std::uint32_t item = 0;         // its place in the parent's listing
        bool root = false;

        platform::ListedFolder listing;
        bool read = false; // opened and listed
        // The subfolders the walk enters, in order (none without subfolders).
        std::vector<std::shared_ptr<Folder>> subfolders;
        std::vector<std::uint32_t> files; // the items that are no folders, in order
        // The reads of each run of files, from the first: null until the run is read, and
        // again once the walk has let go of it (doneWithRun).
        std::vector<std::unique_ptr<ListedFileRead[]>> reads;
        ListedFileRead& fileRead(std::size_t k) { return reads[k / RunFiles][k % RunFiles]; }

    private:
        friend class FolderReadAhead;
        enum State : std::uint8_t { Queued, Claimed, Done };
        // Under the pool's lock.
        State state = Queued;
        bool byPool = false;  // listed by a thread of the pool, not by the walk
        bool counted = false; // in the window
        bool dropped = false;
        std::vector<State> runs;
        std::vector<bool> runCounted;
        std::size_t runsLeft = 0;
    };

    // threads 0: the walk reads everything itself.
    FolderReadAhead(bool withSubfolders, unsigned threads);
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    // Threads for this machine: 0 where few descriptors may be open.
    static unsigned defaultThreads();

    // The folder given to the add (path ends in the separator), listed on the calling thread;
    // the pool then starts below it.
    std::shared_ptr<Folder> start(const std::string& pathBytes);

    // Waits for a subfolder's listing, or lists it on the calling thread when no thread has
    // begun. A folder listed ahead that is no longer the one at its path, or that the pool could
    // not read, is listed again here and now; one that cannot be opened now is not, and error
    // then tells why. True when the folder is listed; error is then the listing's own.
    bool enter(std::shared_ptr<Folder>& folder, int& error);

    // Waits for the files of run (RunFiles files from the first, in files' order) to be read,
    // or reads them on the calling thread.
    void waitRun(Folder& folder, std::size_t run);
    // The walk has inserted the run's files: their reads go.
    static void doneWithRun(Folder& folder, std::size_t run) { folder.reads[run].reset(); }
    // Reads every file of the folder again on the calling thread, from the folder now at its
    // path; false, with error set, when that cannot be opened.
    bool readFilesAgain(Folder& folder, int& error);

    // The walk is done with the folder: what is left of it, below it too, is dropped. The
    // walk lets go of it too, its parent's subfolders included, so that nothing piles up.
    void leave(Folder& folder);

private:
    struct Work {
        std::shared_ptr<Folder> folder;
        std::size_t run; // NoRun for the listing
        std::vector<std::uint32_t> key;
    };
    struct Later {
        bool operator()(const Work& a, const Work& b) const { return a.key > b.key; }
    };
    static constexpr std::size_t NoRun = static_cast<std::size_t>(-1);

    void runThread();
    // Lists the folder and reads its files when they are few; then publishes, under lock.
    void list(const std::shared_ptr<Folder>& folder, bool byPool, text::NaturalSorter& sorter);
    // Reads a run's files into a new array of reads; then readRun publishes it, under lock.
    static void readFiles(Folder& folder, std::size_t run);
    void readRun(Folder& folder, std::size_t run);
    // Under the lock: the folder's subfolders and runs of files go to the threads.
    void queue(const std::shared_ptr<Folder>& folder);
    // Under the lock: a piece of work, counted in the window or not, is taken by the walk.
    void take(bool counted);
    void drop(Folder& folder);
    // Under the lock: the walk waits for a piece of work to be done, and is woken for it.
    template <typename Done> void waitDone(std::unique_lock<std::mutex>& lock, Done done) {
        m_walkWaits = true;
        m_done.wait(lock, done);
        m_walkWaits = false;
    }
    void notifyDone();
    std::shared_ptr<Folder> child(const Folder& parent, std::uint32_t item, std::size_t place);

    bool m_withSubfolders = false;
    std::size_t m_window = 0;
    std::mutex m_mutex;
    std::condition_variable m_work; // for the threads: work, or room in the window
    std::condition_variable m_done; // for the walk: a piece of work done
    std::priority_queue<Work, std::vector<Work>, Later> m_queue;
    std::size_t m_ahead = 0; // pieces claimed by the pool and not taken by the walk yet
    std::size_t m_idle = 0;  // threads waiting for work or room
    bool m_stop = false;
    bool m_walkWaits = false;
    std::vector<std::thread> m_threads;
    std::unique_ptr<text::NaturalSorter> m_walkSorter;
};

} // namespace morwick::operations
