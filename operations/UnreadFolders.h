#pragma once

// The folders an add could not read: a folder that could not be opened, listed to its end or
// opened again for its files. The add goes on without them; this is what it tells at its end.

#include "text/Text.h"

#include <string>

namespace morwick::operations {

struct UnreadFolders {
    int count = 0;
    // The first one met: its full path, ending in the separator, and strerror of its errno.
    Text firstFolder;
    std::string firstReason;
};

} // namespace morwick::operations
