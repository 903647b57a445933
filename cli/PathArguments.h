#pragma once

// The PATH words of the command line as add operations: each names a file or a folder that is
// there, written in one canonical way, so that one file given twice (or once inside a folder
// given too) is the same entry to the already-listed test.

#include "text/Text.h"

#include <string>
#include <vector>

namespace morwick::cli {

struct AddRequest {
    bool isFolder = false;
    // Absolute, without "." or ".." or symbolic links in the folders; a folder ends in the
    // separator. A file keeps its own name, also when it is a symbolic link.
    Text path;
};

struct AddRequests {
    std::vector<AddRequest> requests;
    // A one-line message naming the first path that is not there, or cannot be reached (a
    // folder on the way may not be searched: "permission denied"); empty when all are there.
    std::string error;
};

AddRequests resolvePaths(const std::vector<std::string>& paths);

} // namespace morwick::cli
