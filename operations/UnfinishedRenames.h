#pragma once

// The renames that batches cut short had planned, for the apply to finish one that a kill left
// between the link to the new name and the unlink of the old (platform/Rename.h): the file is
// then under both names, the same device and inode as journalled for the old one.

#include "journal/JournalFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace morwick::operations {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

class UnfinishedRenames {
public:
    // A rename planned twice keeps the identity added first.
    void add(const journal::PlanEntry& entry);
    bool empty() const { return m_renames.empty(); }
    // The file a batch cut short planned to rename from oldName to newName in folder (bytes,
    // ending in the separator).
    std::optional<FileIdentity> find(std::string_view folder, std::string_view oldName,
                                     std::string_view newName) const;

private:
    static std::string key(std::string_view folder, std::string_view oldName,
                           std::string_view newName);
    std::unordered_map<std::string, FileIdentity> m_renames;
};

} // namespace morwick::operations
