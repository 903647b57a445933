#include "operations/UndoDiskLook.h"

#include "platform/FolderHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace morwick::operations {

namespace {

struct TemporaryName {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string name;
};

class FolderLook {
public:
    // Not following a link; never for an entry without a recorded file.
    bool holds(const journal::PlanEntry& entry, const std::string& name) {
        if (name.empty() || (entry.device == 0 && entry.inode == 0) || !open(entry.folder))
            return false;
        struct stat st;
        return fstatat(m_folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
               static_cast<std::uint64_t>(st.st_dev) == entry.device &&
               static_cast<std::uint64_t>(st.st_ino) == entry.inode;
    }

    // Each folder is listed once for the temporary names in it.
    std::string temporaryHolding(const journal::PlanEntry& entry) {
        auto listed = m_temporaries.find(entry.folder);
        if (listed == m_temporaries.end()) {
            std::vector<TemporaryName> names;
            if (DIR* dir = opendir(entry.folder.c_str())) {
                while (const dirent* item = readdir(dir)) {
                    struct stat st;
                    if (endsAsTemporary(item->d_name) &&
                        fstatat(dirfd(dir), item->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                        names.push_back({static_cast<std::uint64_t>(st.st_dev),
                                         static_cast<std::uint64_t>(st.st_ino), item->d_name});
                }
                closedir(dir);
            }
            listed = m_temporaries.emplace(entry.folder, std::move(names)).first;
        }
        for (const TemporaryName& name : listed->second)
            if (name.device == entry.device && name.inode == entry.inode)
                return name.name;
        return {};
    }

private:
    bool open(const std::string& folder) {
        if (m_known && folder == m_path)
            return m_folder.isOpen();
        m_path = folder;
        m_known = true;
        return m_folder.open(folder);
    }

    platform::FolderHandle m_folder;
    std::string m_path;
    bool m_known = false;
    std::unordered_map<std::string, std::vector<TemporaryName>> m_temporaries;
};

} // namespace

bool endsAsTemporary(std::string_view name) {
    constexpr std::string_view Marker = ".Temp By Morwick ";
    constexpr std::size_t Digits = 5;
    if (name.size() < Marker.size() + Digits)
        return false;
    for (const char c : name.substr(name.size() - Digits))
        if (c < '0' || c > '9')
            return false;
    return name.substr(name.size() - Digits - Marker.size(), Marker.size()) == Marker;
}

DiskLook folderDiskLook() {
    auto look = std::make_shared<FolderLook>();
    return {[look](const journal::PlanEntry& entry, const std::string& name) {
                return look->holds(entry, name);
            },
            [look](const journal::PlanEntry& entry) { return look->temporaryHolding(entry); }};
}

} // namespace morwick::operations
