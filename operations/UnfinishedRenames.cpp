#include "operations/UnfinishedRenames.h"

namespace morwick::operations {

// No name holds a NUL byte: the parts cannot run into each other.
std::string UnfinishedRenames::key(std::string_view folder, std::string_view oldName,
                                   std::string_view newName) {
    std::string joined;
    joined.reserve(folder.size() + oldName.size() + newName.size() + 2);
    joined += folder;
    joined += '\0';
    joined += oldName;
    joined += '\0';
    joined += newName;
    return joined;
}

void UnfinishedRenames::add(const journal::PlanEntry& entry) {
    if (entry.device == 0 && entry.inode == 0)
        return;
    // The first batch added keeps its rename: batches are added newest first.
    m_renames.emplace(key(entry.folder, entry.oldName, entry.newName),
                      FileIdentity{entry.device, entry.inode});
}

std::optional<FileIdentity> UnfinishedRenames::find(std::string_view folder,
                                                    std::string_view oldName,
                                                    std::string_view newName) const {
    if (m_renames.empty())
        return std::nullopt;
    const auto found = m_renames.find(key(folder, oldName, newName));
    if (found == m_renames.end())
        return std::nullopt;
    return found->second;
}

} // namespace morwick::operations
