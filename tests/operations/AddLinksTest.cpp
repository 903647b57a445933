// Links and special files met by the two ways of adding: listed in a folder, and chosen by their
// paths. Both give an item the same entry, and neither opens a FIFO or a device node.

#include "OperationFixture.h"
#include "operations/AddFilesWorker.h"
#include "operations/AddFolderWorker.h"
#include "support/OpenWatch.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::operations;

using testing_support::makeNullDevice;
using testing_support::OpenWatch;

namespace {

struct AddLinksFixture : OperationFixture {
    // Each entry of a list by its name in R: its size, and whether it has a tag.
    std::map<std::string, std::string> entries(const filelist::FileList& added) const {
        std::map<std::string, std::string> byName;
        for (int i = 0; i < added.count(); ++i)
            byName[U8(added.entryOriginalPath(i)).substr((temp / "R/").size())] =
                std::to_string(added.size(i)) + (added.hasTag(i) ? " tagged" : "");
        return byName;
    }
};

TEST_F(AddLinksFixture, ByFolderAndByPathAnItemHasOneSizeAndNoSpecialFileIsOpened) {
    std::string tag(128, '\0');
    tag.replace(0, 6, "TAGOne");
    temp.write("R/song.mp3", std::string(300, 'x') + tag);
    temp.makeFolder("R/A");
    ASSERT_EQ(mkfifo((temp / "R/fifo").c_str(), 0644), 0);
    if (!makeNullDevice(temp / "R/device"))
        GTEST_SKIP() << "device nodes cannot be made here";
    const struct {
        const char* name;
        const char* target;
    } links[] = {{"to song", "song.mp3"}, {"to to song", "to song"}, {"dangling", "nowhere"},
                 {"to folder", "A"},      {"to fifo", "fifo"},       {"to device", "device"}};
    for (const auto& link : links)
        ASSERT_EQ(symlink(link.target, (temp / ("R/" + std::string(link.name))).c_str()), 0);
    // A link to a regular file shows that file's size and tag; any other its own size.
    const std::map<std::string, std::string> expected = {
        {"song.mp3", "428 tagged"}, {"to song", "428 tagged"}, {"to to song", "428 tagged"},
        {"dangling", "7"},          {"to folder", "1"},        {"fifo", "0"},
        {"to fifo", "4"},           {"device", "0"},           {"to device", "6"},
    };
    OpenWatch watch;
    for (const char* watched : {"R/song.mp3", "R/fifo", "R/device"})
        ASSERT_TRUE(watch.watch(temp / watched)) << watched;

    run(std::make_unique<AddFolderWorker>(list, undo, T(temp / "R"), false));
    EXPECT_EQ(entries(list), expected);
    EXPECT_EQ(watch.opened(), std::set<std::string>{temp / "R/song.mp3"});

    filelist::FileList byPath;
    std::vector<Text> paths;
    for (const auto& [name, entry] : expected)
        paths.push_back(T(temp / "R/" + name));
    run(std::make_unique<AddFilesWorker>(byPath, undo, std::move(paths)));
    EXPECT_EQ(entries(byPath), expected);
    EXPECT_EQ(watch.opened(), std::set<std::string>{temp / "R/song.mp3"});
}

} // namespace
