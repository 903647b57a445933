#pragma once

// What an undo of a batch did, file by file, for the program to show after the run.

#include <cstddef>
#include <string>
#include <vector>

namespace morwick::operations {

struct UndoneEntry {
    std::string folder; // file-system bytes, with the separator at the end
    std::string before; // the file's name before the undo
    std::string after;  // its name after: the old name when renamed back
    std::string target; // the name it had before the batch, which the undo gives it back
    bool renamedBack = false;
    int error = 0; // the errno behind an entry left alone, 0 for none
};

struct UndoResult {
    std::string undone;               // the id of the batch taken back
    std::vector<UndoneEntry> entries; // the batch's entries that had moved, in plan order
    std::size_t renamedBack = 0;
    std::size_t leftAlone = 0;
};

} // namespace morwick::operations
