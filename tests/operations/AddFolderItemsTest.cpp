// What a tree add gives each kind of item: the entries, sizes and tags that listing every folder
// by its path and reading every file's tag by its path give.

#include "OperationFixture.h"
#include "operations/AddFolderWorker.h"
#include "platform/FileSystem.h"
#include "tags/Id3v1Reader.h"
#include "text/NaturalOrder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace morwick;
using namespace morwick::platform;
using namespace morwick::tags;
using namespace morwick::operations;

namespace {

struct Added {
    std::string path;
    std::uint64_t size = 0;
    std::optional<Id3v1Data> tag;
    bool operator==(const Added&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Added& added) {
    return out << added.path << " " << added.size << (added.tag ? " tagged" : "");
}

std::string tagBlock(const std::string& title) {
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block[127] = 17;
    return block;
}

// The walk by paths: subfolders first (hidden ones left out), then the folder's own files.
void expectedWalk(const std::string& folder, std::vector<Added>& out) {
    std::vector<platform::FolderItem> items;
    platform::listFolder(folder, [&](const platform::FolderItem& item) {
        items.push_back(item);
        return true;
    });
    // Each folder in natural order.
    std::sort(items.begin(), items.end(), [](const FolderItem& a, const FolderItem& b) {
        return text::compareNatural(text::fromUtf8(a.name), text::fromUtf8(b.name)) < 0;
    });
    for (const auto& item : items)
        if (item.isFolder && !item.isHidden)
            expectedWalk(folder + item.name + "/", out);
    for (const auto& item : items) {
        if (item.isFolder)
            continue;
        // The size by the path: a link's target's when that is a regular file.
        Added added{folder + item.name, 0, std::nullopt};
        EXPECT_TRUE(entrySize(added.path, added.size)) << added.path;
        Id3v1Data record;
        if (Id3v1Reader().readTag(added.path, record))
            added.tag = record;
        out.push_back(added);
    }
}

struct AddItemsFixture : OperationFixture {
    std::vector<Added> added() const {
        std::vector<Added> theAdded;
        for (int i = 0; i < list.count(); ++i)
            theAdded.push_back({U8(list.entryOriginalPath(i)), list.size(i), list.tag(i)});
        return theAdded;
    }
};

TEST_F(AddItemsFixture, EveryKindOfItemAsTheWalkByPathsGivesIt) {
    const std::string body(300, 'x');
    temp.write("R/tagged.mp3", body + tagBlock("Tagged"));
    temp.write("R/plain.mp3", body);
    temp.write("R/short", "TAG");
    temp.write("R/empty", "");
    temp.write("R/.hidden.mp3", body + tagBlock("Hidden"));
    temp.write("R/na\xefve \xff.mp3", body + tagBlock("Bytes"));
    temp.write("R/A/a.mp3", body + tagBlock("In A"));
    temp.write("R/A/A1/a1.mp3", body);
    temp.write("R/.h/never.mp3", body + tagBlock("Never"));
    temp.makeFolder("R/Empty");
    ASSERT_EQ(symlink("tagged.mp3", (temp / "R/to tagged").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (temp / "R/dangling").c_str()), 0);
    ASSERT_EQ(symlink("A", (temp / "R/to folder").c_str()), 0);
    ASSERT_EQ(mkfifo((temp / "R/fifo").c_str(), 0644), 0);

    std::vector<Added> expected;
    expectedWalk(temp / "R/", expected);
    ASSERT_EQ(expected.size(), 12u);
    run(std::make_unique<AddFolderWorker>(list, undo, T(temp / "R"), true));
    EXPECT_EQ(added(), expected);
}

TEST_F(AddItemsFixture, ASecondAddOfTheSameTreeAddsNothing) {
    temp.write("R/a.mp3", std::string(300, 'x') + tagBlock("A"));
    temp.write("R/S/b.mp3", "b");
    run(std::make_unique<AddFolderWorker>(list, undo, T(temp / "R"), true));
    ASSERT_EQ(list.count(), 2);
    const auto first = added();
    run(std::make_unique<AddFolderWorker>(list, undo, T(temp / "R/"), true));
    EXPECT_EQ(added(), first);
}

} // namespace
