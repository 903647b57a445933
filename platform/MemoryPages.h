#pragma once

// Memory made ready for writing before it is written: fresh pages cost a fault each on their
// first write, and a long serial pass over megabytes of them spends most of its time there.

#include <cstddef>

namespace morwick::platform {

// Has the kernel back the whole pages inside [begin, begin + bytes) now, as a first write to
// each would. Calls on parts of one block may run on threads side by side. Nothing happens where
// the kernel cannot do it; the pages are then faulted in when written, as always.
void populateForWrite(void* begin, std::size_t bytes);

} // namespace morwick::platform
