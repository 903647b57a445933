#pragma once

// Where the journal lives and how long batches are kept.
//
// The folder: $MORWICK_STATE_HOME/journal/ when that is set (tests point it at a temporary
// folder; a relative value counts from the folder the program started in), else
// $XDG_STATE_HOME/zelbos-morwick/journal/ when that is an absolute path, else
// ~/.local/state/zelbos-morwick/journal/.
//
// Each batch is one file, <id>.journal; ids sort by the time the batches began. The newest
// KeptBatches files are kept; an older one is removed when a new batch begins, unless it has no
// end record: a batch cut short by a crash may be the only record of where its files went, so it
// stays until the user deletes it.

#include <string>
#include <vector>

namespace morwick::journal {

inline constexpr std::size_t KeptBatches = 20;
inline constexpr const char* BatchSuffix = ".journal";

// With the separator at the end.
std::string journalFolder();

// A new id from the current time, e.g. 20261224T224255.123456789Z; the writer adds -2, -3, ...
// when the file is taken.
std::string newBatchId();

// The ids of the batch files in folder, newest first; none when the folder cannot be read.
std::vector<std::string> batchIds(const std::string& folder);

// Whether the last whole line of the open batch file fd is its end record.
bool hasEndRecord(int fd);

// Removes the ended batches past the newest keep; returns how many were removed.
std::size_t pruneBatches(const std::string& folder, std::size_t keep = KeptBatches);

} // namespace morwick::journal
