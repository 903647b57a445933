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

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::writeFile;

namespace {

std::vector<FolderItem> listAll(const std::string& folder) {
    std::vector<FolderItem> items;
    EXPECT_TRUE(listFolder(folder, [&](const FolderItem& item) {
        items.push_back(item);
        return true;
    }));
    return items;
}

std::vector<std::string> readdirOrder(const std::string& folder) {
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

enum class Kind { File, Folder, LinkToFolder, LinkToFile, DanglingLink };

struct ItemCase {
    const char* name;
    Kind kind;
    std::string content; // file content, or link target
    bool isFolder;
    bool isHidden;
};

const ItemCase ItemCases[] = {
    {"song.mp3", Kind::File, "12345", false, false},
    {".hidden.mp3", Kind::File, "abc", false, true},
    {"..twodots", Kind::File, "", false, true},
    {"sub", Kind::Folder, "", true, false},
    {".hiddenfolder", Kind::Folder, "", true, true},
    {"tofolder", Kind::LinkToFolder, "sub", false, false},
    {".tofolder", Kind::LinkToFolder, "sub", false, true},
    {"tofile", Kind::LinkToFile, "song.mp3", false, false},
    {"dangling", Kind::DanglingLink, "nowhere/at/all", false, false},
    {"na\xefve \xff.mp3", Kind::File, "x", false, false}, // not valid UTF-8, kept as bytes
};

void create(const TempFolder& root, const ItemCase& c) {
    const std::string path = root / c.name;
    switch (c.kind) {
    case Kind::File:
        writeFile(path, c.content);
        break;
    case Kind::Folder:
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        break;
    case Kind::LinkToFolder:
    case Kind::LinkToFile:
    case Kind::DanglingLink:
        ASSERT_EQ(symlink(c.content.c_str(), path.c_str()), 0);
        break;
    }
}

} // namespace

TEST(FolderListing, ListsEveryItemOnceInReaddirOrderWithItsFlags) {
    TempFolder root;
    for (const auto& c : ItemCases)
        create(root, c);
    for (int i = 0; i < 40; ++i)
        writeFile(root / ("many" + std::to_string(i)), std::string(i, 'z'));

    const auto items = listAll(root.path());
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item.name);
    EXPECT_EQ(names, readdirOrder(root.path()));

    std::map<std::string, FolderItem> byName;
    for (const auto& item : items)
        byName[item.name] = item;
    for (const auto& c : ItemCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(byName.count(c.name), 1u);
        const FolderItem& item = byName[c.name];
        EXPECT_EQ(item.isFolder, c.isFolder);
        EXPECT_EQ(item.isHidden, c.isHidden);
        // lstat's size: a file's length, a link's target text length.
        if (c.kind != Kind::Folder) {
            EXPECT_EQ(item.size, c.content.size());
        }
    }
    for (int i = 0; i < 40; ++i) {
        const std::string name = "many" + std::to_string(i);
        ASSERT_EQ(byName.count(name), 1u) << name;
        EXPECT_EQ(byName[name].size, static_cast<std::uint64_t>(i)) << name;
        EXPECT_FALSE(byName[name].isHidden);
    }
}

TEST(FolderListing, FolderWithOrWithoutSeparatorListsTheSame) {
    TempFolder root;
    writeFile(root / "a", "1");
    writeFile(root / "b", "22");
    const std::string noSlash = root.path().substr(0, root.path().size() - 1);
    ASSERT_EQ(listAll(noSlash).size(), 2u);
    EXPECT_EQ(listAll(root.path()).size(), 2u);
}

TEST(FolderListing, StopsWhenVisitReturnsFalse) {
    TempFolder root;
    for (const char* name : {"a", "b", "c", "d"})
        writeFile(root / name, "");
    int visits = 0;
    EXPECT_TRUE(listFolder(root.path(), [&](const FolderItem&) { return ++visits < 2; }));
    EXPECT_EQ(visits, 2);
}

TEST(FolderListing, EmptyFolderListsNothing) {
    TempFolder root;
    EXPECT_TRUE(listAll(root.path()).empty());
}

TEST(FolderListing, FalseForWhatIsNoFolder) {
    TempFolder root;
    writeFile(root / "file", "x");
    for (const std::string& path : {root / "missing", root / "file", root / "file/"}) {
        bool visited = false;
        EXPECT_FALSE(listFolder(path, [&](const FolderItem&) { return visited = true; })) << path;
        EXPECT_FALSE(visited);
    }
}

TEST(FolderListing, SizeAboveFourGiB) {
    TempFolder root;
    const std::uint64_t size = (std::uint64_t{1} << 32) + 5; // 4 GiB and 5 bytes
    const std::string path = root / "big.mp3";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    const int truncated = ftruncate(fd, static_cast<off_t>(size));
    close(fd);
    if (truncated != 0)
        GTEST_SKIP() << "the file system refuses a sparse file of 4 GiB";

    const auto items = listAll(root.path());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].size, size);
    std::uint64_t statSize = 0;
    EXPECT_TRUE(fileSize(path, statSize));
    EXPECT_EQ(statSize, size);
}
