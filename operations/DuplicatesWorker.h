#pragma once

// Finding duplicates: marks the entries whose current names occur more than once in the list,
// ASCII letters folded, folder and work mode aside. Each group gets a code in the order of its
// first entry. One undo step holds every entry as it was before.

#include "operations/ListWorker.h"

namespace morwick::operations {

class DuplicatesWorker : public ListWorker {
public:
    DuplicatesWorker(filelist::FileList& list, filelist::UndoHistory& undo);

protected:
    void prepare() override;
    void execute() override;

private:
    // First pass: record each entry and mark it as waiting. False when stopped.
    bool markAll(int count);
    // Second pass: hand out the codes.
    void group(int count);
};

} // namespace morwick::operations
