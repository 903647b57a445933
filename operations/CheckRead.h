#pragma once

// The first half of checking the changes, for one range of the list: each entry read and
// judged on its own and, where it is to be renamed, its new name looked up in its folder. Ranges
// are read side by side on a few threads; the names are kept as file-system bytes in one block
// per range, so that a long list costs no allocation per entry.

#include "operations/CheckPlan.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morwick::filelist {
class FileList;
}

namespace morwick::operations {

struct CheckRead {
    struct Item {
        CheckFact fact = CheckFact::Unchanged;
        std::int32_t error = 0;
        std::uint32_t folder = 0;                                     // into folders
        std::uint32_t oldAt = 0, oldSize = 0, newAt = 0, newSize = 0; // into names
    };
    std::vector<Item> items;          // one per entry of the range, in list order
    std::vector<std::string> folders; // with the separator at the end
    std::string names;                // each name followed by a null byte
    bool stopped = false;

    std::string_view oldName(const Item& item) const {
        return std::string_view(names).substr(item.oldAt, item.oldSize);
    }
    std::string_view newName(const Item& item) const {
        return std::string_view(names).substr(item.newAt, item.newSize);
    }
};

// Reads the entries from first to before last into out. next() is asked before each entry
// whether to go on; when it says no, out.stopped is set and the rest is left unread.
// progress(entries) follows each run of entries read.
void readForCheck(const filelist::FileList& list, int first, int last, CheckRead& out,
                  const std::function<bool()>& next, const std::function<void(int)>& progress);

} // namespace morwick::operations
