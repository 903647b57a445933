#include "filelist/ListSort.h"

bool TSortDirections::Take(TListColumn column) {
    if (static_cast<std::size_t>(column) >= ascending_.size())
        return true;
    bool& ascending = ascending_[static_cast<std::size_t>(column)];
    const bool taken = ascending;
    ascending = !ascending;
    return taken;
}

bool TSortDirections::NextAscending(TListColumn column) const {
    if (static_cast<std::size_t>(column) >= ascending_.size())
        return true;
    return ascending_[static_cast<std::size_t>(column)];
}

void SortByColumn(TFileList& list, TSortDirections& directions, TListColumn column) {
    list.Sort(column, directions.Take(column));
}
