#pragma once

// Sorting the list by a column header click: each column keeps its own direction, ascending
// first, reversed by each click. Sorting is not recorded for undo; entries keep their
// selection, reports and state images.

#include "filelist/FileList.h"

#include <array>
#include <cstdint>
#include <vector>

namespace morwick::filelist {

class SortDirections {
public:
    // The direction of this click on column (true: ascending); the next one goes the other way.
    bool take(ListColumn column);
    bool nextAscending(ListColumn column) const;

private:
    std::array<bool, ListColumnCount> m_ascending{true, true, true, true, true};
};

// Sorts the list by column in the direction the click takes. "File name", "Original name",
// "Folder" and "Report" compare as text with the ASCII letters folded; "Size" by number.
// Entries that compare equal keep their order.
void sortByColumn(FileList& list, SortDirections& directions, ListColumn column);

// The places of texts in the order a stable sort gives that compares them character by
// character with the ASCII letters folded, a text before any longer one it begins: ascending,
// or descending with equal texts still in their former order. Linear memory, and a comparison
// mostly settled by eight bytes held in the sorted array itself.
std::vector<std::uint32_t> foldedTextOrder(const std::vector<TextView>& texts, bool ascending);

// The same for numbers.
std::vector<std::uint32_t> numberOrder(const std::vector<std::uint64_t>& values, bool ascending);

} // namespace morwick::filelist
