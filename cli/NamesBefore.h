#pragma once

// The name each entry's file had on disk when this run of the tool began, kept before the
// first operation that renames files, so that the output can tell it beside the new name.

#include "filelist/FileEntry.h"
#include "text/Text.h"

#include <unordered_map>

namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::cli {

class NamesBefore {
public:
    // Keeps the name on disk of every entry not kept yet; an entry's name kept earlier stays,
    // so that a second renaming operation of the run does not move the starting point.
    void remember(const filelist::FileList& list);
    // The name kept for the entry; its name on disk now when none was kept (no rename ran).
    const Text& of(const filelist::FileEntry& entry) const;

private:
    // By identity, which sorting and removals leave alone.
    std::unordered_map<filelist::EntryId, Text> m_names;
};

} // namespace morwick::cli
