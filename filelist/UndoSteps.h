#pragma once

// The undo steps: snapshots of entries taken before a command changes or removes them, and
// how each kind writes them back. Steps find their entries by identity, so a revert reaches
// the right entry wherever sorting moved it.

#include "filelist/FileList.h"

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

    int Count() const { return static_cast<int>(Snapshots.size()); }
    // In recording order: the first is First, the last is Head.
    const std::vector<TZbListData>& Recorded() const { return Snapshots; }

protected:
    bool Snapshot(int index);

    TFileList& List;
    std::vector<TZbListData> Snapshots;
};

class TZbUStepListChanges : public TZbUStep {
public:
    using TZbUStep::TZbUStep;
    // Newest to oldest, so that the earliest snapshot of an entry recorded twice wins; entries
    // that no longer exist are skipped. The selection does not change.
    void Revert() override;
    void Record(int index) override;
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
