#pragma once

// The undo steps: snapshots of entries taken before a command changes or removes them, and
// how each kind writes them back. Steps find their entries by identity, so a revert reaches
// the right entry wherever sorting moved it.

#include "filelist/FileList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum class TUndoKind : int {
    ListChanges = 0, // entries about to change
    ListAdd = 1,     // the entry just appended
    ListRemove = 2,  // entries about to be removed
};

// One entry as it was when recorded. Data.Id is the entry's identity; Data.Selected is unused.
struct TZbListData {
    int Index = -1; // the entry's index when recorded
    FileEntry Data;
};

class TZbUStep {
public:
    explicit TZbUStep(TFileList& list) : List(list) {}
    virtual ~TZbUStep() = default;
    TZbUStep(const TZbUStep&) = delete;
    TZbUStep& operator=(const TZbUStep&) = delete;

    // Discards every snapshot.
    virtual void Clear();
    // Writes the snapshots back into the list; called once, before the step is discarded.
    virtual void Revert() = 0;
    // Takes a snapshot; an index outside the list records nothing.
    virtual void Record(int index) = 0;
    // Makes room for count more snapshots, for a command that knows how many it will take.
    virtual void Reserve(std::size_t count);

    virtual int Count() const { return static_cast<int>(Snapshots.size()); }
    // In recording order: the first is First, the last is Head.
    virtual const std::vector<TZbListData>& Recorded() const { return Snapshots; }

protected:
    bool Snapshot(int index);

    TFileList& List;
    std::vector<TZbListData> Snapshots;
};

class TZbUStepListChanges : public TZbUStep {
public:
    using TZbUStep::TZbUStep;
    void Clear() override;
    // Newest to oldest, so that the earliest snapshot of an entry recorded twice wins; entries
    // that no longer exist are skipped. The selection does not change.
    void Revert() override;
    void Record(int index) override;
    void Reserve(std::size_t count) override;
    int Count() const override { return static_cast<int>(records_.size()); }
    // Unpacked from the compact records when asked.
    const std::vector<TZbListData>& Recorded() const override;

private:
    // A step of this kind often holds every entry of a long list, and each snapshot used to
    // be an entry's copy with three texts on the heap. Here a snapshot keeps the same values
    // compactly: its three texts and its tag record packed one after the other in large
    // blocks of bytes, each character as a variable-length number (one byte for ASCII).
    struct TRecord {
        TEntryId Id = NoEntry;
        std::uint64_t Size = 0;
        TFolderText Folder;
        const std::uint8_t* Packed = nullptr; // name, original name, report, tag record
        std::int32_t Index = -1;
        TStateImage StateImage = TStateImage::None;
        bool HasTag = false;
    };
    // Room for at most size bytes, kept at the end of the last block until Commit.
    std::uint8_t* Room(std::size_t size);
    void Commit(std::size_t used) { blockUsed_ += used; }
    void Unpack(const TRecord& record, FileEntry& entry) const;

    std::vector<TRecord> records_;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::size_t blockSize_ = 0;
    std::size_t blockUsed_ = 0;
    mutable std::vector<TZbListData> unpacked_;
};

class TZbUStepListAdd : public TZbUStep {
public:
    using TZbUStep::TZbUStep;
    // Removes the recorded entries, wherever they stand.
    void Revert() override;
    // Records the last entry of the list; index is ignored.
    void Record(int index) override;
};

class TZbUStepListRemove : public TZbUStep {
public:
    using TZbUStep::TZbUStep;
    // Clears the selection and puts the entries back in ascending order of their recorded
    // index (equal ones in recording order), each at that index or at the end, unselected, with
    // their former identity, so that older steps still find them.
    void Revert() override;
    void Record(int index) override;
};

std::unique_ptr<TZbUStep> MakeUndoStep(TUndoKind kind, TFileList& list);
