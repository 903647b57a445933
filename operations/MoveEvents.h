#pragma once

// What a resolved apply tells about each rename on disk, for a record of the batch kept
// elsewhere. Called on the worker thread; folder is the folder's bytes with the separator at
// the end, from and to bare names in it (one of them a temporary name for a cycle's file).

#include <string>

namespace morwick::operations {

class MoveEvents {
public:
    virtual ~MoveEvents() = default;
    virtual void aboutToMove(int index, const std::string& folder, const std::string& from,
                             const std::string& to) = 0;
    virtual void moved(int index, const std::string& folder, const std::string& from,
                       const std::string& to) = 0;
    // error: the errno behind the refusal, 0 when the system gave none.
    virtual void moveFailed(int index, const std::string& folder, const std::string& from,
                            const std::string& to, int error) = 0;
};

} // namespace morwick::operations
