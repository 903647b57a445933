#include "operations/FolderGroups.h"

#include "filelist/FileList.h"
#include "platform/FolderHandle.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unordered_map>
#include <utility>

namespace morwick::operations {

int folderThreads(std::size_t entries, std::size_t groups, std::size_t minimumEntries) {
    // Beyond about eight threads the renames of one file system gain little.
    constexpr std::size_t MostThreads = 8;
    if (entries < minimumEntries || groups < 2)
        return 1;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::min({MostThreads, cores, groups}));
}

namespace {

constexpr int ReadChunk = 1024;

// The folder's components without empty ones and "."; none for one with "..".
std::optional<std::vector<std::string_view>> components(std::string_view folder) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string_view::npos)
            end = folder.size();
        const std::string_view part = folder.substr(start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

std::string joined(const std::vector<std::string_view>& parts, std::size_t count) {
    std::string path(1, '/');
    for (std::size_t i = 0; i < count; ++i) {
        path += parts[i];
        path += '/';
    }
    return path;
}

using Identity = std::pair<std::uint64_t, std::uint64_t>;

// The directory's device and inode, following links; none where it cannot be looked at.
std::optional<Identity> identityOf(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0)
        return Identity(st.st_dev, st.st_ino);
    if (errno != ENAMETOOLONG)
        return std::nullopt;
    platform::FolderHandle handle;
    if (!handle.open(path) || fstat(handle.fd(), &st) != 0)
        return std::nullopt;
    return Identity(st.st_dev, st.st_ino);
}

} // namespace

bool FolderDirectories::setFolders(std::vector<std::string> folders) {
    m_folders.clear();
    m_names.clear();
    m_subfolders.clear();
    std::vector<std::string> normal(folders.size());
    std::unordered_map<std::string, std::size_t> below; // a folder above to its names
    std::vector<std::vector<std::string>> names;
    for (std::size_t f = 0; f < folders.size(); ++f) {
        const std::optional<std::vector<std::string_view>> parts = components(folders[f]);
        if (!parts)
            return false;
        normal[f] = joined(*parts, parts->size());
        for (std::size_t depth = 0; depth < parts->size(); ++depth) {
            auto [at, added] = below.try_emplace(joined(*parts, depth), names.size());
            if (added)
                names.emplace_back();
            std::vector<std::string>& listed = names[at->second];
            if (std::find(listed.begin(), listed.end(), (*parts)[depth]) == listed.end())
                listed.emplace_back((*parts)[depth]);
        }
    }
    m_names = std::move(names);
    m_subfolders.assign(folders.size(), nullptr);
    for (std::size_t f = 0; f < folders.size(); ++f)
        if (const auto at = below.find(normal[f]); at != below.end())
            m_subfolders[f] = &m_names[at->second];
    m_folders = std::move(folders);
    return true;
}

std::vector<int> FolderDirectories::directories(int& directoryCount) const {
    std::map<Identity, int> byIdentity;
    std::vector<int> directory(m_folders.size(), -1);
    directoryCount = 0;
    for (std::size_t f = 0; f < m_folders.size(); ++f) {
        const std::optional<Identity> identity = identityOf(m_folders[f]);
        if (!identity) {
            directory[f] = directoryCount++;
            continue;
        }
        auto [at, added] = byIdentity.try_emplace(*identity, directoryCount);
        if (added)
            ++directoryCount;
        directory[f] = at->second;
    }
    return directory;
}

std::vector<FolderGroup> groupByFolder(const filelist::FileList& list, std::size_t minimumEntries) {
    const int count = list.count();
    if (count < 2 || static_cast<std::size_t>(count) < minimumEntries)
        return {};

    // Each entry's folder, through the shared folder texts: consecutive entries mostly share one.
    std::vector<std::string> folders;
    std::vector<int> folderOf(static_cast<std::size_t>(count), -1);
    std::unordered_map<const Text*, int> byPointer;
    std::unordered_map<Text, int> byText;
    std::vector<filelist::FolderText> held; // keeps the texts behind byPointer
    const Text* last = nullptr;
    int lastFolder = -1;
    for (int first = 0; first < count; first += ReadChunk) {
        list.readEntries(
            first, std::min(count, first + ReadChunk),
            [&](int index, const filelist::EntryView& entry) {
                const Text* text = entry.folder.get();
                if (text != last) {
                    auto [at, added] = byPointer.try_emplace(text, 0);
                    if (added) {
                        held.push_back(entry.folder);
                        auto [known, isNew] = byText.try_emplace(entry.folderText(),
                                                                 static_cast<int>(folders.size()));
                        if (isNew)
                            folders.push_back(text::toUtf8(text::includeSlash(entry.folderText())));
                        at->second = known->second;
                    }
                    last = text;
                    lastFolder = at->second;
                }
                folderOf[static_cast<std::size_t>(index)] = lastFolder;
            });
    }
    if (folders.size() < 2)
        return {};
    FolderDirectories directories;
    if (!directories.setFolders(std::move(folders)))
        return {};

    // Renaming an entry of a listed folder's name would move another group's files.
    std::vector<std::vector<Text>> subfolders(directories.folderCount());
    bool anyParent = false;
    for (std::size_t f = 0; f < directories.folderCount(); ++f)
        if (const std::vector<std::string>* names = directories.subfolders(f)) {
            for (const std::string& name : *names)
                subfolders[f].push_back(text::fromUtf8(name));
            anyParent = true;
        }
    if (anyParent) {
        bool dependent = false;
        for (int first = 0; first < count && !dependent; first += ReadChunk) {
            list.readEntries(first, std::min(count, first + ReadChunk),
                             [&](int index, const filelist::EntryView& entry) {
                                 const std::vector<Text>& names =
                                     subfolders[static_cast<std::size_t>(
                                         folderOf[static_cast<std::size_t>(index)])];
                                 for (const Text& name : names)
                                     if (name == entry.originalName || name == entry.name)
                                         dependent = true;
                             });
        }
        if (dependent)
            return {};
    }

    int groupCount = 0;
    const std::vector<int> directory = directories.directories(groupCount);
    if (groupCount < 2)
        return {};
    std::vector<FolderGroup> groups(static_cast<std::size_t>(groupCount));
    for (int index = 0; index < count; ++index)
        groups[static_cast<std::size_t>(
                   directory[static_cast<std::size_t>(folderOf[static_cast<std::size_t>(index)])])]
            .push_back(index);
    return groups;
}

} // namespace morwick::operations
