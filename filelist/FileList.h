#pragma once

// The file list: the one store of entries that every operation reads and writes.
//
// Threads: one mutex, held only for the few instructions of one read or write; no method holds
// it while it reads a file or calls the observer. A worker writes entries through these methods
// from its thread while the user-interface thread reads rows; every read hands out a copy.
// Rows are appended by the running add operation; rows are removed, inserted or reordered
// only on the user-interface thread while no operation runs. Methods taking an index do nothing
// (or return an empty value) for an index outside 0..count() - 1.
//
// Identity: each entry carries a EntryId that survives sorting and is found through a map.

#include "filelist/EntryStore.h"
#include "filelist/FileEntry.h"
#include "filelist/FileListObserver.h"
#include "filelist/ListedIndex.h"
#include "filelist/SelectionIndex.h"
#include "filelist/WorkPart.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace morwick::filelist {

class FileList {
public:
    FileList();
    ~FileList();
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;

    // The one observer, or null. Set it while no operation runs.
    void setObserver(FileListObserver* observer);

    int count() const;

    // Reading: copies taken under the lock.
    std::optional<FileEntry> entry(int index) const;
    Text name(int index) const;
    Text originalName(int index) const;
    Text folder(int index) const;
    Text report(int index) const;
    // The errno the system gave for the report (FileEntry::error), 0 for none.
    int reportError(int index) const;
    StateImage stateImage(int index) const;
    std::uint64_t size(int index) const;
    bool hasTag(int index) const;
    std::optional<tags::Id3v1Data> tag(int index) const;
    EntryId idAt(int index) const; // NoEntry outside
    int indexOf(EntryId id) const; // -1 when no entry has it
    // Calls read with a view of the entry (EntryView) under the lock, instead of handing out
    // a copy; read must be short and must not call the list. A read that takes a FileEntry
    // gets a copy made under the lock. False, and no call, outside the list.
    template <class F> bool readEntry(int index, F&& read) const {
        Lock lock(m_mutex);
        const StoredEntry* e = entryLocked(index);
        if (!e)
            return false;
        if constexpr (std::is_invocable_v<F&, const EntryView&>)
            read(e->view());
        else
            read(static_cast<const FileEntry&>(e->copy()));
        return true;
    }
    // The same for the entries from first to before last, clipped to the list, in one hold of
    // the lock: read(index, entry) for each, in order. For a short run only.
    template <class F> void readEntries(int first, int last, F&& read) const {
        ReadLock lock(m_mutex);
        for (int index = std::max(first, 0); index < last; ++index) {
            const StoredEntry* e = entryLocked(index);
            if (!e)
                return;
            if constexpr (std::is_invocable_v<F&, int, const EntryView&>)
                read(index, e->view());
            else
                read(index, static_cast<const FileEntry&>(e->copy()));
        }
    }

    // What a worker reads of one entry, in one lock, into snapshot (whose room it reuses).
    // False, and snapshot.Id NoEntry, outside the list.
    bool snapshot(int index, EntrySnapshot& snapshot) const;
    EntrySnapshot snapshot(int index) const;
    // The same for count indexes in one lock, into snapshots[0..count - 1].
    void snapshots(const int* indexes, std::size_t count, EntrySnapshot* snapshots) const;
    // What a worker writes for one entry, in one lock and one notification. Nothing outside
    // the list.
    void writeOutcome(int index, const EntryOutcome& outcome);

    // Folder + Name, and Folder + originalName (where the file is now).
    Text entryPath(int index) const;
    Text entryOriginalPath(int index) const;

    // The work part of Name in mode, and writing it back; neither records undo or reports.
    Text getWorkPart(int index, WorkMode mode) const;
    // The same into part, whose room it reuses; empty outside the list.
    void getWorkPart(int index, WorkMode mode, Text& part) const;
    void setWorkPart(int index, WorkMode mode, TextView text);

    // Writing single fields.
    void setName(int index, TextView name);
    void setOriginalName(int index, TextView name);
    void setReport(int index, TextView report);
    void setReport(int index, TextView report, StateImage image);
    void setStateImage(int index, StateImage image);

    // The selection lives in the entries' Selected flags.
    bool isSelected(int index) const;
    void setSelected(int index, bool selected);
    void setSelectedRange(int first, int last, bool selected); // clipped to the list
    void selectAll();
    void clearSelection();
    void invertSelection();
    int selectedCount() const;
    // The first selected entry's index, -1 when none; cheap on a million entries.
    int currentIndex() const;
    std::vector<int> selectedIndexes() const;

    // Appends an entry for the file at path (split at the last separator) with size and the
    // tag record (none when null), unless isDuplicateEntry finds it among the first limit
    // entries; refreshes the file count. True when added. Reads no file.
    bool addEntry(TextView path, int limit, std::uint64_t size,
                  const tags::Id3v1Data* record = nullptr);

    // The same for an add operation that reads each file itself (relative to its listed folder,
    // say): folder ends in the separator, and only when isDuplicateEntry does not find the file
    // is read called, without the lock. It gives false when the file has gone, and nothing is
    // added; else the size and, with tagged set, the file's tag in record. The entry is appended
    // with that record and the file count refreshed. True when added.
    using FileReader =
        std::function<bool(std::uint64_t& size, tags::Id3v1Data& record, bool& tagged)>;
    bool addEntry(TextView folder, TextView name, int limit, const FileReader& read);
    // The same with the whole tag record (empty for none).
    using RecordReader = std::function<bool(std::uint64_t& size, OwnedTag& record)>;
    bool addEntry(TextView folder, TextView name, int limit, const RecordReader& read);

    // An entry among the first limit entries (all for a negative limit, none for 0) has this
    // originalName and Folder, compared exactly as the Linux file system does. Linear over a
    // whole add operation: a hash index of the examined entries is kept between calls.
    bool isDuplicateEntry(TextView name, TextView folder, int limit) const;

    // Gives the entry with this identity the record, or drops its record for null; the tag is
    // not shown, so nobody is told. False when no entry has the identity.
    bool setTagRecord(EntryId id, const metadata::TagRecord* record);

    // Removes the entry; the entry that moves into its place, if any, is selected too.
    void deleteEntry(int index);

    // Tells the observer the entry count.
    void updateFileCount();

    // Bulk changes, linear in the list's length.
    // As deleteEntry on each index from the last to the first (the selection rule included).
    void deleteEntries(const std::vector<int>& indexes);
    // Removes the entries with these identities, with no selection rule.
    void removeEntries(const std::vector<EntryId>& ids);
    // Removes every entry.
    void clear();
    // Stable sort by a column; text columns compare with the ASCII letters folded.
    void sort(ListColumn column, bool ascending);
    // Stable sort by file name in natural order (text/NaturalOrder.h), as a folder is listed.
    void sortNatural();

    // For the undo history.
    // Writes the texts, size, tag record and state image of recorded into the entry with
    // recorded.Id, wherever it stands; its selection stays. False when no entry has that id.
    bool restore(const FileEntry& recorded);
    // Puts entries back, one after the other in the given order: at their index when that is
    // less than the count at that moment, else at the end; a negative index is skipped. They
    // keep their identity unless another entry has it; they are not selected.
    void reinsert(std::vector<std::pair<int, FileEntry>> entries);

    // Marks the changes this thread makes while it lives as one batch: the observer is told
    // when it begins and ends (batchBegun, batchEnded), so that it can show them as one.
    // Changes made by other threads meanwhile are not part of it.
    class UpdateScope {
    public:
        explicit UpdateScope(FileList& list);
        ~UpdateScope();
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;

    private:
        FileList& m_list;
        FileListObserver* m_observer; // the one told of the beginning hears the end
    };

private:
    using Lock = std::lock_guard<std::shared_mutex>;
    // Readers that change nothing, not even a cache, share the lock: threads reading a long
    // list side by side do not wait for each other.
    using ReadLock = std::shared_lock<std::shared_mutex>;

    StoredEntry* entryLocked(int index);
    const StoredEntry* entryLocked(int index) const;
    bool isDuplicateLocked(TextView name, TextView folder, int limit) const;
    // Appends an entry for name in folder (ending in the separator); its index.
    int appendEntryLocked(TextView folder, TextView name, std::uint64_t size, OwnedTag tag);
    bool setSelectedLocked(std::size_t index, bool selected);
    // After entries moved: the identities' places and the selection counted again.
    void reindexLocked();
    void rebuildSelectionLocked();
    void removeMaskedLocked(const std::vector<bool>& removed, bool selectFollowers);
    // Puts the entries in order, a permutation of their indexes, and tells the observer.
    void placeInOrderLocked(const std::vector<std::uint32_t>& order);
    EntryId newIdLocked() { return m_nextId++; }
    // Gives report the text, shared with the entries that got it from the last few writes.
    void assignReportLocked(ReportText& report, TextView text);
    void setNamesLocked(StoredEntry& e, TextView name, TextView originalName);
    void keepIdentitiesLocked(std::vector<std::pair<int, FileEntry>>& entries);
    template <class F> void writeField(int index, F&& write);
    template <class F> Text readText(int index, F&& field) const;

    void notifyAppended(int first, int count);
    void notifyChanged(int first, int last);
    void notifySelection(int first, int last);
    void notifyRemoved(int first, int count);
    void notifyReset();
    void notifyCount();

    // The entries' places by identity: an open table of places, with a byte of each one's
    // hash beside it so that a probe seldom reads an entry in vain. Five bytes a place and no
    // node per entry.
    class IdIndex {
    public:
        static constexpr std::size_t None = static_cast<std::size_t>(-1);
        // The place of the entry with id in entries, None when none has it.
        std::size_t find(EntryId id, const EntryStore& entries) const;
        // The entry at place, whose id no other place held has.
        void insert(std::size_t place, const EntryStore& entries);
        // Drops id, whose entry still stands in entries.
        void erase(EntryId id, const EntryStore& entries);
        // Every place at or after from moves by one: on for a positive by, back for a negative.
        void shift(std::size_t from, int by);
        // Holds the places of every entry, as they stand now.
        void rebuild(const EntryStore& entries);
        void clear();

    private:
        static std::uint64_t hash(EntryId id) { return id * 0x9E3779B97F4A7C15ull; }
        static std::uint8_t mark(std::uint64_t hash) {
            return static_cast<std::uint8_t>(0x80 | (hash >> 57));
        }
        std::size_t home(std::uint64_t hash) const { return hash >> m_shift; }
        // Room for count places, all free.
        void makeRoom(std::size_t count);
        void grow(const EntryStore& entries);
        void place(std::uint64_t hash, std::uint32_t place);

        std::vector<std::uint32_t> m_places;
        std::vector<std::uint8_t> m_marks; // 0: free
        std::size_t m_count = 0;
        unsigned m_shift = 64;
    };

    mutable std::shared_mutex m_mutex;
    EntryStore m_entries;
    IdIndex m_byId;
    EntryId m_nextId = 1;
    FolderText m_lastFolder; // shared by consecutive entries of one folder
    std::array<ReportText, 8> m_recentReports;
    std::size_t m_nextRecent = 0;
    Text m_scratch; // a name being made, under the lock

    SelectionIndex m_selection;

    // Bumped whenever an original name or folder changes or entries move, which outdates the
    // already-listed index; appending leaves it valid.
    std::uint64_t m_keyVersion = 0;
    mutable ListedIndex m_listed;

    std::atomic<FileListObserver*> m_observer{nullptr};
};

} // namespace morwick::filelist
