#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;
using testing_support::WriteFile;

namespace {

std::vector<TFolderItem> ListAll(const std::string& folder) {
    std::vector<TFolderItem> items;
    EXPECT_TRUE(ListFolder(folder, [&](const TFolderItem& item) {
        items.push_back(item);
        return true;
    }));
    return items;
}

std::vector<std::string> ReaddirOrder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (const dirent* ent = readdir(dir)) {
        const std::string name = ent->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

enum class TKind { File, Folder, LinkToFolder, LinkToFile, DanglingLink };

struct TItemCase {
    const char* Name;
    TKind Kind;
    std::string Content; // file content, or link target
    bool IsFolder;
    bool IsHidden;
};

const TItemCase ItemCases[] = {
    {"song.mp3", TKind::File, "12345", false, false},
    {".hidden.mp3", TKind::File, "abc", false, true},
    {"..twodots", TKind::File, "", false, true},
    {"sub", TKind::Folder, "", true, false},
    {".hiddenfolder", TKind::Folder, "", true, true},
    {"tofolder", TKind::LinkToFolder, "sub", false, false},
    {".tofolder", TKind::LinkToFolder, "sub", false, true},
    {"tofile", TKind::LinkToFile, "song.mp3", false, false},
    {"dangling", TKind::DanglingLink, "nowhere/at/all", false, false},
    {"na\xefve \xff.mp3", TKind::File, "x", false, false}, // not valid UTF-8, kept as bytes
};

void Create(const TTempFolder& root, const TItemCase& c) {
    const std::string path = root / c.Name;
    switch (c.Kind) {
    case TKind::File:
        WriteFile(path, c.Content);
        break;
    case TKind::Folder:
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        break;
    case TKind::LinkToFolder:
    case TKind::LinkToFile:
    case TKind::DanglingLink:
        ASSERT_EQ(symlink(c.Content.c_str(), path.c_str()), 0);
        break;
    }
}

} // namespace

TEST(FolderListing, ListsEveryItemOnceInReaddirOrderWithItsFlags) {
    TTempFolder root;
    for (const auto& c : ItemCases)
        Create(root, c);
    for (int i = 0; i < 40; ++i)
        WriteFile(root / ("many" + std::to_string(i)), std::string(i, 'z'));

    const auto items = ListAll(root.Path());
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item.Name);
    EXPECT_EQ(names, ReaddirOrder(root.Path()));

    std::map<std::string, TFolderItem> byName;
    for (const auto& item : items)
        byName[item.Name] = item;
    for (const auto& c : ItemCases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(byName.count(c.Name), 1u);
        const TFolderItem& item = byName[c.Name];
        EXPECT_EQ(item.IsFolder, c.IsFolder);
        EXPECT_EQ(item.IsHidden, c.IsHidden);
        // lstat's size: a file's length, a link's target text length.
        if (c.Kind != TKind::Folder) {
            EXPECT_EQ(item.Size, c.Content.size());
        }
    }
    for (int i = 0; i < 40; ++i) {
        const std::string name = "many" + std::to_string(i);
        ASSERT_EQ(byName.count(name), 1u) << name;
        EXPECT_EQ(byName[name].Size, static_cast<std::uint64_t>(i)) << name;
        EXPECT_FALSE(byName[name].IsHidden);
    }
}

TEST(FolderListing, FolderWithOrWithoutSeparatorListsTheSame) {
    TTempFolder root;
    WriteFile(root / "a", "1");
    WriteFile(root / "b", "22");
    const std::string noSlash = root.Path().substr(0, root.Path().size() - 1);
    ASSERT_EQ(ListAll(noSlash).size(), 2u);
    EXPECT_EQ(ListAll(root.Path()).size(), 2u);
}

TEST(FolderListing, StopsWhenVisitReturnsFalse) {
    TTempFolder root;
    for (const char* name : {"a", "b", "c", "d"})
        WriteFile(root / name, "");
    int visits = 0;
    EXPECT_TRUE(ListFolder(root.Path(), [&](const TFolderItem&) { return ++visits < 2; }));
    EXPECT_EQ(visits, 2);
}

TEST(FolderListing, EmptyFolderListsNothing) {
    TTempFolder root;
    EXPECT_TRUE(ListAll(root.Path()).empty());
}

TEST(FolderListing, FalseForWhatIsNoFolder) {
    TTempFolder root;
    WriteFile(root / "file", "x");
    for (const std::string& path : {root / "missing", root / "file", root / "file/"}) {
        bool visited = false;
        EXPECT_FALSE(ListFolder(path, [&](const TFolderItem&) { return visited = true; })) << path;
        EXPECT_FALSE(visited);
    }
}

TEST(FolderListing, SizeAboveFourGiB) {
    TTempFolder root;
    const std::uint64_t size = (std::uint64_t{1} << 32) + 5; // 4 GiB and 5 bytes
    const std::string path = root / "big.mp3";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    const int truncated = ftruncate(fd, static_cast<off_t>(size));
    close(fd);
    if (truncated != 0)
        GTEST_SKIP() << "the file system refuses a sparse file of 4 GiB";

    const auto items = ListAll(root.Path());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Size, size);
    std::uint64_t statSize = 0;
    EXPECT_TRUE(FileSize(path, statSize));
    EXPECT_EQ(statSize, size);
}
