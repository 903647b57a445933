#pragma once

// A look at the disk for the plan of an undo (operations/UndoPlan.h), one per thread: whether a
// name holds an entry's recorded file, and which temporary name does.

#include "operations/UndoPlan.h"

#include <string_view>

namespace morwick::operations {

// A look with an open folder and the temporary names of the folders it listed, its own: each
// call gives a new one, for one thread.
DiskLook folderDiskLook();

// The suffix tempName gives (operations/TempName.h): the marker and five decimal digits.
bool endsAsTemporary(std::string_view name);

} // namespace morwick::operations
