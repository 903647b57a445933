#include "platform/MemoryPages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace morwick::platform {

void populateForWrite(void* begin, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    char* const start = static_cast<char*>(begin);
    // madvise wants the start on a page; a page partly outside the block may lie past its
    // mapping, so only the pages wholly inside are asked for.
    const std::size_t skip = (page - reinterpret_cast<std::uintptr_t>(start) % page) % page;
    if (bytes <= skip)
        return;
    const std::size_t whole = (bytes - skip) / page * page;
    if (whole > 0)
        madvise(start + skip, whole, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}

} // namespace morwick::platform
