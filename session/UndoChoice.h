#pragma once

// Which journalled batch an undo takes back, and which batches a crash cut short.

#include "journal/BatchReader.h"

#include <optional>
#include <string>
#include <vector>

namespace morwick::session {

// The batch of that id, or without one the newest not undone yet; nothing, with the reason in
// *error, when there is none or the one named is undone already.
std::optional<journal::BatchSummary> batchToUndo(const std::vector<journal::BatchSummary>& batches,
                                                 const std::optional<std::string>& id,
                                                 std::string* error = nullptr);

// The ids of the batches without an end record that are not undone yet, newest first.
std::vector<std::string> unfinishedBatches(const std::vector<journal::BatchSummary>& batches);

} // namespace morwick::session
