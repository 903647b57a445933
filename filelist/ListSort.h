#pragma once

// Sorting the list by a column header click: each column keeps its own direction, ascending
// first, reversed by each click. Sorting is not recorded for undo; entries keep their
// selection, reports and state images.

#include "filelist/FileList.h"

#include <array>

class TSortDirections {
public:
    // The direction of this click on column (true: ascending); the next one goes the other way.
    bool Take(TListColumn column);
    bool NextAscending(TListColumn column) const;

private:
    std::array<bool, ListColumnCount> ascending_{true, true, true, true, true};
};

// Sorts the list by column in the direction the click takes. "File name", "Original name",
// "Folder" and "Report" compare as text with the ASCII letters folded; "Size" by number.
// Entries that compare equal keep their order.
void SortByColumn(TFileList& list, TSortDirections& directions, TListColumn column);
