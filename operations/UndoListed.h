#pragma once

// Which of the list's entries name a file an undo moves: an entry names it when its folder and
// original name are the file's folder and name before the undo.

#include "journal/BatchReader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace morwick::filelist {
class FileList;
}

namespace morwick::operations {

// The list's entries by plan entry: those naming plan entry p are at[first[p]] to before
// at[first[p + 1]], in list order.
struct ListedFiles {
    std::vector<int> at;
    std::vector<std::size_t> first;

    std::size_t count(std::size_t planned) const { return first[planned + 1] - first[planned]; }
};

// moved: which plan entries the undo takes back; current: each one's name before the undo.
// Reads the list in runs, ranges of it on a few threads side by side.
ListedFiles findListedFiles(const filelist::FileList& list, const journal::Batch& batch,
                            const std::vector<std::string>& current,
                            const std::vector<bool>& moved);

} // namespace morwick::operations
