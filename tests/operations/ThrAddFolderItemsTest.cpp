// What a tree add gives each kind of item: the entries, sizes and tags that listing every folder
// by its path and reading every file's tag by its path give.

#include "OperationFixture.h"
#include "operations/ThrAddFolder.h"
#include "platform/FileSystem.h"
#include "tags/Id3v1.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct TAdded {
    std::string Path;
    std::uint64_t Size = 0;
    std::optional<TId3v1Data> Tag;
    bool operator==(const TAdded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TAdded& added) {
    return out << added.Path << " " << added.Size << (added.Tag ? " tagged" : "");
}

std::string TagBlock(const std::string& title) {
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block[127] = 17;
    return block;
}

// The walk by paths: subfolders first (hidden ones left out), then the folder's own files.
void ExpectedWalk(const std::string& folder, std::vector<TAdded>& out) {
    std::vector<platform::TFolderItem> items;
    platform::ListFolder(folder, [&](const platform::TFolderItem& item) {
        items.push_back(item);
        return true;
    });
    for (const auto& item : items)
        if (item.IsFolder && !item.IsHidden)
            ExpectedWalk(folder + item.Name + "/", out);
    for (const auto& item : items) {
        if (item.IsFolder)
            continue;
        TAdded added{folder + item.Name, item.Size, std::nullopt};
        TId3v1Data record;
        if (TZbId3v1().ReadTag(added.Path, record))
            added.Tag = record;
        out.push_back(added);
    }
}

struct AddItemsFixture : OperationFixture {
    std::vector<TAdded> Added() const {
        std::vector<TAdded> added;
        for (int i = 0; i < list.Count(); ++i)
            added.push_back({U8(list.EntryOriginalPath(i)), list.Size(i), list.Tag(i)});
        return added;
    }
};

TEST_F(AddItemsFixture, EveryKindOfItemAsTheWalkByPathsGivesIt) {
    const std::string body(300, 'x');
    temp.Write("R/tagged.mp3", body + TagBlock("Tagged"));
    temp.Write("R/plain.mp3", body);
    temp.Write("R/short", "TAG");
    temp.Write("R/empty", "");
    temp.Write("R/.hidden.mp3", body + TagBlock("Hidden"));
    temp.Write("R/na\xefve \xff.mp3", body + TagBlock("Bytes"));
    temp.Write("R/A/a.mp3", body + TagBlock("In A"));
    temp.Write("R/A/A1/a1.mp3", body);
    temp.Write("R/.h/never.mp3", body + TagBlock("Never"));
    temp.MakeFolder("R/Empty");
    ASSERT_EQ(symlink("tagged.mp3", (temp / "R/to tagged").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (temp / "R/dangling").c_str()), 0);
    ASSERT_EQ(symlink("A", (temp / "R/to folder").c_str()), 0);
    ASSERT_EQ(mkfifo((temp / "R/fifo").c_str(), 0644), 0);

    std::vector<TAdded> expected;
    ExpectedWalk(temp / "R/", expected);
    ASSERT_EQ(expected.size(), 12u);
    Run(std::make_unique<ThrAddFolder>(list, undo, T(temp / "R"), true));
    EXPECT_EQ(Added(), expected);
}

TEST_F(AddItemsFixture, ASecondAddOfTheSameTreeAddsNothing) {
    temp.Write("R/a.mp3", std::string(300, 'x') + TagBlock("A"));
    temp.Write("R/S/b.mp3", "b");
    Run(std::make_unique<ThrAddFolder>(list, undo, T(temp / "R"), true));
    ASSERT_EQ(list.Count(), 2);
    const auto first = Added();
    Run(std::make_unique<ThrAddFolder>(list, undo, T(temp / "R/"), true));
    EXPECT_EQ(Added(), first);
}

} // namespace
