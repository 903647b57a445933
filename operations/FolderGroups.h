#pragma once

// Items grouped by the directory they lie in, for renames of different folders made side by
// side (operations/FolderRuns.h).

#include "operations/FolderRuns.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morwick::filelist {
class FileList;
}

namespace morwick::operations {

// The directories of a set of folders: two paths of one directory (a link, a bind mount,
// "a/./b") are one directory, found by device and inode.
class FolderDirectories {
public:
    // folders: distinct paths, UTF-8, ending in the separator. False, and no directories, when
    // one climbs with "..": where it leads is not told by its text.
    bool setFolders(std::vector<std::string> folders);
    std::size_t folderCount() const { return m_folders.size(); }
    // The names of the folders among them right below folder f, or null for none: an item of
    // such a name renamed there would move the files of another folder.
    const std::vector<std::string>* subfolders(std::size_t f) const { return m_subfolders[f]; }
    // Each folder's directory, numbered by first folder; a folder that cannot be looked at is a
    // directory of its own. The count in directoryCount.
    std::vector<int> directories(int& directoryCount) const;

private:
    std::vector<std::string> m_folders;
    std::vector<std::vector<std::string>> m_names;
    std::vector<const std::vector<std::string>*> m_subfolders;
};

// Every entry of the list in the group of its directory, each group in list order, the groups
// in the order of their first entry. Empty, for a run on one thread, with fewer than
// minimumEntries entries, a single directory, or folders that depend on each other: an entry
// whose old or new name is a listed folder (or one above it) in its folder, or a folder text
// with "..".
std::vector<FolderGroup> groupByFolder(const filelist::FileList& list, std::size_t minimumEntries);

} // namespace morwick::operations
