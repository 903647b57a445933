#pragma once

// The file list: the one store of entries that every operation reads and writes.
//
// Threads: one mutex, held only for the few instructions of one read or write; no method holds
// it while it reads a file or calls the observer. A worker writes entries through these methods
// from its thread while the user-interface thread reads rows; every read hands out a copy.
// Rows are appended by the running add operation; rows are removed, inserted or reordered
// only on the user-interface thread while no operation runs. Methods taking an index do nothing
// (or return an empty value) for an index outside 0..Count() - 1.
//
// Identity: each entry carries a TEntryId that survives sorting and is found through a map.

#include "filelist/FileEntry.h"
#include "filelist/FileListObserver.h"
#include "filelist/ListedIndex.h"
#include "filelist/SelectionIndex.h"
#include "filelist/WorkPart.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class TFileList {
public:
    TFileList();
    ~TFileList();
    TFileList(const TFileList&) = delete;
    TFileList& operator=(const TFileList&) = delete;

    // The one observer, or null. Set it while no operation runs.
    void SetObserver(IFileListObserver* observer);

    int Count() const;

    // Reading: copies taken under the lock.
    std::optional<FileEntry> Entry(int index) const;
    TText Name(int index) const;
    TText OriginalName(int index) const;
    TText Folder(int index) const;
    TText Report(int index) const;
    TStateImage StateImage(int index) const;
    std::uint64_t Size(int index) const;
    bool HasTag(int index) const;
    std::optional<TId3v1Data> Tag(int index) const;
    TEntryId IdAt(int index) const; // NoEntry outside
    int IndexOf(TEntryId id) const; // -1 when no entry has it
    // Calls read with the entry itself under the lock, instead of handing out a copy; read
    // must be short and must not call the list. False, and no call, outside the list.
    template <class F> bool ReadEntry(int index, F&& read) const {
        std::lock_guard<std::mutex> lock(mutex_);
        const TNode* node = NodeLocked(index);
        if (!node)
            return false;
        read(static_cast<const FileEntry&>(node->Entry));
        return true;
    }

    // What a worker reads of one entry, in one lock, into snapshot (whose room it reuses).
    // False, and snapshot.Id NoEntry, outside the list.
    bool Snapshot(int index, TEntrySnapshot& snapshot) const;
    TEntrySnapshot Snapshot(int index) const;
    // What a worker writes for one entry, in one lock and one notification. Nothing outside
    // the list.
    void WriteOutcome(int index, const TEntryOutcome& outcome);

    // Folder + Name, and Folder + OriginalName (where the file is now).
    TText EntryPath(int index) const;
    TText EntryOriginalPath(int index) const;

    // The work part of Name in mode, and writing it back; neither records undo or reports.
    TText GetWorkPart(int index, TWorkMode mode) const;
    // The same into part, whose room it reuses; empty outside the list.
    void GetWorkPart(int index, TWorkMode mode, TText& part) const;
    void SetWorkPart(int index, TWorkMode mode, TTextView text);

    // Writing single fields.
    void SetName(int index, TTextView name);
    void SetOriginalName(int index, TTextView name);
    void SetReport(int index, TTextView report);
    void SetReport(int index, TTextView report, TStateImage image);
    void SetStateImage(int index, TStateImage image);

    // The selection lives in the entries' Selected flags.
    bool IsSelected(int index) const;
    void SetSelected(int index, bool selected);
    void SetSelectedRange(int first, int last, bool selected); // clipped to the list
    void SelectAll();
    void ClearSelection();
    void InvertSelection();
    int SelectedCount() const;
    // The first selected entry's index, -1 when none; cheap on a million entries.
    int CurrentIndex() const;
    std::vector<int> SelectedIndexes() const;

    // Appends an entry for the file at path (split at the last separator) with size and the
    // tag record (none when null), unless IsDuplicateEntry finds it among the first limit
    // entries; refreshes the file count. True when added. Reads no file.
    bool AddEntry(TTextView path, int limit, std::uint64_t size,
                  const TId3v1Data* record = nullptr);

    // The same for an add operation that reads each file itself (relative to its listed folder,
    // say): folder ends in the separator, and only when IsDuplicateEntry does not find the file
    // is read called, without the lock. It gives false when the file has gone, and nothing is
    // added; else the size and, with tagged set, the file's tag in record. The entry is appended
    // with that record and the file count refreshed. True when added.
    using TFileReader = std::function<bool(std::uint64_t& size, TId3v1Data& record, bool& tagged)>;
    bool AddEntry(TTextView folder, TText name, int limit, const TFileReader& read);

    // An entry among the first limit entries (all for a negative limit, none for 0) has this
    // OriginalName and Folder, compared exactly as the Linux file system does. Linear over a
    // whole add operation: a hash index of the examined entries is kept between calls.
    bool IsDuplicateEntry(TTextView name, TTextView folder, int limit) const;

    // Gives the entry with this identity the record, or drops its record for null; the tag is
    // not shown, so nobody is told. False when no entry has the identity.
    bool SetTagRecord(TEntryId id, const TId3v1Data* record);

    // Removes the entry; the entry that moves into its place, if any, is selected too.
    void DeleteEntry(int index);

    // Tells the observer the entry count.
    void UpdateFileCount();

    // Bulk changes, linear in the list's length.
    // As DeleteEntry on each index from the last to the first (the selection rule included).
    void DeleteEntries(std::vector<int> indexes);
    // Removes the entries with these identities, with no selection rule.
    void RemoveEntries(const std::vector<TEntryId>& ids);
    // Removes every entry.
    void Clear();
    // Stable sort by a column; text columns compare with the ASCII letters folded.
    void Sort(TListColumn column, bool ascending);

    // For the undo history.
    // Writes the texts, size, tag record and state image of recorded into the entry with
    // recorded.Id, wherever it stands; its selection stays. False when no entry has that id.
    bool Restore(const FileEntry& recorded);
    // Puts entries back, one after the other in the given order: at their index when that is
    // less than the count at that moment, else at the end; a negative index is skipped. They
    // keep their identity unless another entry has it; they are not selected.
    void Reinsert(std::vector<std::pair<int, FileEntry>> entries);

    // Marks the changes this thread makes while it lives as one batch: the observer is told
    // when it begins and ends (BatchBegun, BatchEnded), so that it can show them as one.
    // Changes made by other threads meanwhile are not part of it.
    class TUpdateScope {
    public:
        explicit TUpdateScope(TFileList& list);
        ~TUpdateScope();
        TUpdateScope(const TUpdateScope&) = delete;
        TUpdateScope& operator=(const TUpdateScope&) = delete;

    private:
        TFileList& list_;
        IFileListObserver* observer_; // the one told of the beginning hears the end
    };

private:
    using TLock = std::lock_guard<std::mutex>;
    struct TNode {
        FileEntry Entry;
        std::size_t Index = 0;
    };

    TNode* NodeLocked(int index) const;
    bool IsDuplicateLocked(TTextView name, TTextView folder, int limit) const;
    // Appends an entry for name in folder (ending in the separator); its index.
    int AppendEntryLocked(TTextView folder, TText name, std::uint64_t size, const TId3v1Data* tag);
    bool SetSelectedLocked(TNode& node, bool selected);
    void RenumberLocked(std::size_t from);
    void RebuildSelectionLocked();
    void RemoveMaskedLocked(const std::vector<bool>& removed, bool selectFollowers);
    TEntryId NewIdLocked() { return nextId_++; }
    template <class F> void WriteField(int index, F&& write);
    template <class F> TText ReadText(int index, F&& field) const;

    void NotifyAppended(int first, int count);
    void NotifyChanged(int first, int last);
    void NotifySelection(int first, int last);
    void NotifyRemoved(int first, int count);
    void NotifyReset();
    void NotifyCount();

    // The entries by identity: an open table of the nodes themselves, found by their Id, with
    // a byte of each one's hash beside it so that a probe seldom reads a node in vain. A
    // fraction of the memory of a map of identities to nodes.
    class TIdIndex {
    public:
        TNode* Find(TEntryId id) const;
        bool Contains(TEntryId id) const { return Find(id) != nullptr; }
        // node's Id is in no node held.
        void Insert(TNode* node);
        void Erase(TEntryId id);
        void Clear();

    private:
        static std::uint64_t Hash(TEntryId id) { return id * 0x9E3779B97F4A7C15ull; }
        static std::uint8_t Mark(std::uint64_t hash) {
            return static_cast<std::uint8_t>(0x80 | (hash >> 57));
        }
        std::size_t Home(std::uint64_t hash) const { return hash >> shift_; }
        void Grow();

        std::vector<TNode*> nodes_;
        std::vector<std::uint8_t> marks_; // 0: free
        std::size_t count_ = 0;
        unsigned shift_ = 64;
    };

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<TNode>> nodes_;
    TIdIndex byId_;
    TEntryId nextId_ = 1;
    TFolderText lastFolder_; // shared by consecutive entries of one folder

    TSelectionIndex selection_;

    // Bumped whenever an original name or folder changes or entries move, which outdates the
    // already-listed index; appending leaves it valid.
    std::uint64_t keyVersion_ = 0;
    mutable TListedIndex listed_;

    std::atomic<IFileListObserver*> observer_{nullptr};
};
