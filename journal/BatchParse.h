#pragma once

// One batch from the bytes of its file, read in parts side by side: the file is cut at line
// starts, each part's lines decoded on a thread of its own, and the records then taken in the
// order of the lines, as one reader going from the first line to the last would take them.

#include "journal/BatchReader.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace morwick::journal {

// Nothing when the bytes do not begin with this format's header. parts is how many pieces the
// lines after the first are cut into (at most one per line; 0 counts as 1).
std::optional<Batch> parseBatch(std::string_view bytes, std::size_t parts);

// How many parts a file of that many bytes is read in.
std::size_t partsForBytes(std::size_t bytes);

} // namespace morwick::journal
