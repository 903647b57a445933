#pragma once

// How to take a batch back: the moves its files made, found by replaying its journal, to be
// undone in reverse order (each from its target to its source).
//
// The reverse of a completed sequence of moves is always valid, for chains, swaps and cycles
// alike: when a move is reversed, every later move out of its source has been reversed already,
// so the source is free again.
//
// A batch cut short (no end record) may lack its last outcomes: where the disk shows an entry's
// file further on than the journal says, the missing moves are added after the recorded ones,
// in plan order (the order of renaming). A file left under two names by a kill between the link
// and the unlink of a rename keeps its earlier name; the later one is an extra link to remove.

#include "journal/BatchReader.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace morwick::operations {

// One move of a file in its entry's folder, as the batch made it.
struct UndoMove {
    std::size_t entry = 0; // into the batch's plan
    std::string from;
    std::string to;

    bool operator==(const UndoMove&) const = default;
};

// An extra name of an entry's file, to unlink when it still holds the file.
struct ExtraLink {
    std::size_t entry = 0;
    std::string name;
    std::string kept; // the name that stays, holding the same file

    bool operator==(const ExtraLink&) const = default;
};

struct UndoPlan {
    std::vector<UndoMove> moves; // in the order made; reversed last to first
    std::vector<ExtraLink> extraLinks;
    // Each plan entry's name before the undo: where the replay (and the disk, for a batch cut
    // short) puts its file.
    std::vector<std::string> current;
};

// Whether the name in the plan entry's folder holds the entry's recorded file (its device and
// inode, not following a link).
using HoldsFile = std::function<bool(const journal::PlanEntry& entry, const std::string& name)>;

// A name in the plan entry's folder that ends as a temporary name does (operations/TempName.h)
// and holds the entry's file; empty for none. For a batch cut short before it recorded the
// temporary name it had moved the file to.
using FindsTemporary = std::function<std::string(const journal::PlanEntry& entry)>;

// The moves of batch. holds and findTemporary are asked only for a batch without an end record.
//
// There the disk may be ahead of the journal: the moves that took the files from where the
// journal leaves them to where they are now are not known, only their ends. They are ordered so
// that their reverse never needs a name still held by another of the batch's files: a file
// whose way back is free goes first, and a cycle of them is broken by one file's move to a
// temporary name of its own.
UndoPlan planUndo(const journal::Batch& batch, const HoldsFile& holds,
                  const FindsTemporary& findTemporary = {});

// What one thread looks at the disk with.
struct DiskLook {
    HoldsFile holds;
    FindsTemporary findTemporary;
};
// Called once on each thread that looks at the disk; the looks it gives may keep what they need
// (an open folder, a folder's listing) without a lock.
using MakesDiskLook = std::function<DiskLook()>;

// The same, for a batch without an end record the entries looked for on the disk on a few
// threads side by side, each with a look of its own from makeLook.
UndoPlan planUndoOnThreads(const journal::Batch& batch, const MakesDiskLook& makeLook);

} // namespace morwick::operations
