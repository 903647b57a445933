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

// The moves of batch. holds is asked only for a batch without an end record.
UndoPlan planUndo(const journal::Batch& batch, const HoldsFile& holds);

} // namespace morwick::operations
