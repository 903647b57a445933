// Adding trees deeper than PATH_MAX: every file is listed with its full path, in the order of
// any other walk, and the walk holds no descriptor per level, so a small descriptor limit does
// not cut it short. The trees are made one name at a time (support/DeepTree.h).

#include "OperationFixture.h"
#include "operations/AddFilesWorker.h"
#include "operations/AddFolderWorker.h"
#include "support/ConfinedChild.h"
#include "support/DeepTree.h"

#include <climits>
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace morwick;
using namespace morwick::operations;

using testing_support::ChildOutcome;
using testing_support::deepChain;
using testing_support::PathMax;
using testing_support::pathNames;
using testing_support::writeDeepFile;

namespace {

std::string tagged(const std::string& title) {
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    return "audio" + block;
}

struct DeepAddFixture : OperationFixture {
    std::string chain;               // below R, ending in "/"
    std::vector<std::string> levels; // R/, then each folder of the chain, down to the bottom

    // R with a file "f" in each folder of a chain longer than bytes, "bottom.mp3" (tagged) at
    // its end, a hidden folder with a file at the bottom and one beside the chain at the top.
    void makeTree(std::size_t bytes) {
        chain = deepChain(bytes);
        std::string folder = "R/";
        levels.push_back(folder);
        for (const std::string& name : pathNames(chain))
            levels.push_back(folder += name + "/");
        for (const std::string& level : levels)
            writeDeepFile(temp.path(), level + "f", "f");
        writeDeepFile(temp.path(), levels.back() + "bottom.mp3", tagged("Deep"));
        writeDeepFile(temp.path(), levels.back() + ".hidden/never", "n");
    }

    // Each entry as its path below the temporary folder, with " tagged" when it has a tag.
    std::vector<std::string> listed() const {
        std::vector<std::string> paths;
        for (int i = 0; i < list.count(); ++i)
            paths.push_back(U8(list.entryOriginalPath(i)).substr(temp.path().size()) +
                            (list.hasTag(i) ? " tagged" : ""));
        return paths;
    }

    // The walk's order: the deepest folder's files first, then each folder's above it.
    std::vector<std::string> expected() const {
        std::vector<std::string> paths;
        for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
            if (level == levels.rbegin()) {
                // The file system's order within the bottom folder.
                const bool mp3First = listedOrder(*level).front() == "bottom.mp3";
                paths.push_back(*level + (mp3First ? "bottom.mp3 tagged" : "f"));
                paths.push_back(*level + (mp3First ? "f" : "bottom.mp3 tagged"));
                continue;
            }
            paths.push_back(*level + "f");
        }
        return paths;
    }

    // The files of a folder below the temporary one, in the file system's order.
    std::vector<std::string> listedOrder(const std::string& relative) const {
        std::vector<std::string> names;
        const int fd = testing_support::openDeepFolder(temp.path(), relative, false);
        EXPECT_GE(fd, 0);
        DIR* dir = fdopendir(fd);
        EXPECT_NE(dir, nullptr);
        while (const dirent* item = dir ? readdir(dir) : nullptr)
            if (item->d_type == DT_REG)
                names.emplace_back(item->d_name);
        if (dir)
            closedir(dir);
        return names;
    }
};

TEST_F(DeepAddFixture, AFolderTreeDeeperThanPathMaxIsListedWholeWithFullPaths) {
    makeTree(2 * PathMax);
    ASSERT_GT(temp.path().size() + levels.back().size(), 2 * PathMax);
    run(std::make_unique<AddFolderWorker>(list, undo, T(temp / "R"), true));
    EXPECT_EQ(listed(), expected());
    // The folder texts are the whole long path.
    ASSERT_GE(list.count(), 1);
    const std::string bottom = temp.path() + levels.back();
    EXPECT_TRUE(U8(list.folder(0)) == bottom) << U8(list.folder(0)).size() << " bytes";
}

TEST_F(DeepAddFixture, AFolderDeeperThanPathMaxIsAddedOnItsOwn) {
    makeTree(PATH_MAX);
    run(std::make_unique<AddFolderWorker>(list, undo, T(temp.path() + levels.back()), false));
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_EQ(listed(), (std::vector<std::string>{expected()[0], expected()[1]}));
}

TEST_F(DeepAddFixture, AFileDeeperThanPathMaxIsAddedByItsPathWithItsTag) {
    makeTree(PATH_MAX);
    run(std::make_unique<AddFilesWorker>(
        list, undo, std::vector<Text>{T(temp.path() + levels.back() + "bottom.mp3")}));
    EXPECT_EQ(listed(), (std::vector<std::string>{levels.back() + "bottom.mp3 tagged"}));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.size(0), tagged("Deep").size());
}

TEST_F(DeepAddFixture, AWalkOfSixtyLevelsNeedsNoDescriptorPerLevel) {
    makeTree(60 * 201 - 1);
    ASSERT_GE(levels.size(), 60u);
    const ChildOutcome child = testing_support::runInChild([&] {
        // Room for the standard streams, the pipe to the parent and a few more.
        const rlimit few{16, 16};
        if (setrlimit(RLIMIT_NOFILE, &few) != 0)
            throw testing_support::ChildSkip{testing_support::errorText("setrlimit")};
        if (!registry.start(std::make_unique<AddFolderWorker>(list, undo, T(temp / "R"), true)))
            throw std::runtime_error("the add did not start");
        registry.wait();
        return testing_support::joinLines(listed());
    });
    if (child.kind == ChildOutcome::Skipped)
        GTEST_SKIP() << child.text;
    ASSERT_EQ(child.kind, ChildOutcome::Done) << child.text;
    EXPECT_EQ(testing_support::splitLines(child.text), expected());
}

} // namespace
