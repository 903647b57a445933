#pragma once

// Finding duplicates: marks the entries whose current names occur more than once in the list,
// ASCII letters folded, folder and work mode aside. Each group gets a code in the order of its
// first entry. One undo step holds every entry as it was before.

#include "operations/ListWorker.h"

class ThrDuplicates : public TZbListWorker {
public:
    ThrDuplicates(TFileList& list, TZbUndo& undo);

protected:
    void Prepare() override;
    void Execute() override;

private:
    // First pass: record each entry and mark it as waiting. False when stopped.
    bool MarkAll(int count);
    // Second pass: hand out the codes.
    void Group(int count);
};
