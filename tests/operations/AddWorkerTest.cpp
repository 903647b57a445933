#include "OperationFixture.h"
#include "operations/AddFilesWorker.h"
#include "operations/AddFolderWorker.h"
#include "platform/FileSystem.h"
#include "text/NaturalOrder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace morwick;
using namespace morwick::platform;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

struct AddFixture : OperationFixture {
    void addFolder(const std::string& relative, bool withSubfolders) {
        run(std::make_unique<AddFolderWorker>(list, undo, T(temp / relative), withSubfolders));
    }
    void addFiles(const std::vector<std::string>& relatives) {
        std::vector<Text> paths;
        for (const auto& r : relatives)
            paths.push_back(T(temp / r));
        run(std::make_unique<AddFilesWorker>(list, undo, std::move(paths)));
    }
    // Each entry as its path below the temporary folder.
    std::vector<std::string> listed() const {
        std::vector<std::string> paths;
        for (int i = 0; i < list.count(); ++i)
            paths.push_back(U8(list.entryOriginalPath(i)).substr(temp.path().size()));
        return paths;
    }
    // The subfolders of a folder in the order the file system lists them.
    std::vector<std::string> listedFolders(const std::string& relative) const {
        std::vector<std::string> names;
        platform::listFolder(temp / relative, [&](const platform::FolderItem& item) {
            if (item.isFolder)
                names.push_back(item.name);
            return true;
        });
        // The walk takes them in natural order.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return text::compareNatural(text::fromUtf8(a), text::fromUtf8(b)) < 0;
        });
        return names;
    }
    void openUndoStep() {
        undo.beginStep(list, UndoKind::ListChanges);
        ASSERT_EQ(undo.count(), 1);
    }
};

TEST_F(AddFixture, SubfoldersComeBeforeTheFolderOwnFilesAndHiddenFoldersAreSkipped) {
    temp.write("R/r.txt");
    temp.write("R/.hidden-file");
    temp.write("R/A/a.txt");
    temp.write("R/A/A1/a1.txt");
    temp.write("R/B/b.txt");
    temp.write("R/.hid/never.txt");
    temp.makeFolder("R/Empty");
    std::vector<std::string> expected;
    for (const auto& sub : listedFolders("R")) {
        if (sub == "A")
            expected.insert(expected.end(), {"R/A/A1/a1.txt", "R/A/a.txt"});
        else if (sub == "B")
            expected.emplace_back("R/B/b.txt");
    }
    addFolder("R", true);
    auto theListed = listed();
    // R's own two files come last, in natural order.
    ASSERT_EQ(theListed.size(), expected.size() + 2);
    std::vector<std::string> own(theListed.end() - 2, theListed.end());
    EXPECT_EQ(own, (std::vector<std::string>{"R/.hidden-file", "R/r.txt"}));
    theListed.resize(expected.size());
    EXPECT_EQ(theListed, expected);
}

TEST_F(AddFixture, WithoutSubfoldersOnlyTheFolderOwnFiles) {
    temp.write("R/A/a.txt");
    addFolder("R", false);
    EXPECT_TRUE(listed().empty());
    addFolder("R", true);
    EXPECT_EQ(listed(), (std::vector<std::string>{"R/A/a.txt"}));
}

TEST_F(AddFixture, ASymbolicLinkIsAddedAsAFileAndNeverEntered) {
    temp.write("R/A/a.txt");
    std::filesystem::create_directory_symlink(temp / "R/A", temp / "R/link");
    std::filesystem::create_directory_symlink(temp / "R", temp / "R/A/loop");
    addFolder("R", true);
    auto theListed = listed();
    std::sort(theListed.begin(), theListed.end());
    EXPECT_EQ(theListed, (std::vector<std::string>{"R/A/a.txt", "R/A/loop", "R/link"}));
}

TEST_F(AddFixture, AddingTheSameFolderAgainAddsNothingButTheBarStillSteps) {
    temp.write("R/a");
    temp.write("R/b");
    addFolder("R", false);
    ASSERT_EQ(list.count(), 2);
    addFolder("R", false);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(host.positions(), (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(AddFixture, TheAlreadyListedTestSeesOnlyTheEntriesFromBeforeTheRun) {
    temp.write("a");
    temp.write("b");
    addFiles({"a"});
    // a was listed before the run; b, added by this run, is not tested against itself.
    addFiles({"a", "b", "b"});
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "b"}));
    // Names differing in case are different files on this file system.
    temp.write("A");
    addFiles({"A"});
    EXPECT_EQ(list.count(), 4);
}

TEST_F(AddFixture, TheBarCyclesEveryHundredFiles) {
    for (int i = 0; i < 250; ++i)
        temp.write("R/f" + std::to_string(i));
    addFolder("R", false);
    const auto positions = host.positions();
    EXPECT_EQ(std::count(positions.begin(), positions.end(), 100), 2);
    EXPECT_EQ(std::count(positions.begin(), positions.end(), 0), 3); // set-up and two restarts
    EXPECT_EQ(positions.back(), 50);
    EXPECT_EQ(*std::max_element(positions.begin(), positions.end()), 100);
    EXPECT_EQ(host.maximum(), 100);
    EXPECT_EQ(list.count(), 250);
}

TEST_F(AddFixture, AddFilesKeepsTheOrderGivenAndShowsLargeSizes) {
    temp.write("c");
    temp.write("a");
    { std::ofstream big(temp / "big", std::ios::binary); }
    std::filesystem::resize_file(temp / "big", 4294967296ULL); // sparse
    addFiles({"c", "big", "a"});
    EXPECT_EQ(listed(), (std::vector<std::string>{"c", "big", "a"}));
    EXPECT_EQ(list.size(1), 4294967296ULL);
    EXPECT_EQ(host.maximum(), 2); // number of paths less one
}

TEST_F(AddFixture, AVanishedFileEndsTheRunThereAndTheHistoryIsEmptied) {
    temp.write("a");
    temp.write("c");
    openUndoStep();
    addFiles({"a", "gone", "c"});
    EXPECT_EQ(listed(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(undo.count(), 0);
    EXPECT_EQ(host.calls().back(), "count");
}

TEST_F(AddFixture, AFolderThatCannotBeListedIsPassedOver) {
    temp.write("R/A/a");
    temp.write("R/B/b");
    temp.write("R/r");
    const auto order = listedFolders("R");
    ASSERT_EQ(order.size(), 2u);
    const std::string& later = order[1];
    auto worker = std::make_unique<AddFolderWorker>(list, undo, T(temp / "R"), true);
    // Both subfolders were found; the later one is gone when its turn comes.
    worker->setBeforeEntry([&](int reached) {
        if (reached == 0)
            std::filesystem::remove_all(temp / ("R/" + later));
    });
    run(std::move(worker));
    EXPECT_EQ(listed(), (std::vector<std::string>{
                            "R/" + order[0] + "/" + (order[0] == "A" ? "a" : "b"), "R/r"}));
}

TEST_F(AddFixture, RelativePathsAreTakenFromTheFolderCurrentAtCreation) {
    temp.write("rel");
    temp.write("sub/inner");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    auto files = std::make_unique<AddFilesWorker>(list, undo, std::vector<Text>{U"rel"});
    auto folder = std::make_unique<AddFolderWorker>(list, undo, U"sub", false);
    std::filesystem::current_path(before);
    run(std::move(files));
    run(std::move(folder));
    EXPECT_EQ(listed(), (std::vector<std::string>{"rel", "sub/inner"}));
}

TEST_F(AddFixture, AStopAfterKFilesKeepsThoseAndWalksNoFurther) {
    for (const char* f : {"R/A/1", "R/A/2", "R/B/3", "R/4", "R/5"})
        temp.write(f);
    for (int k : {0, 1, 3, 5}) {
        SCOPED_TRACE(k);
        list.clear();
        openUndoStep();
        auto worker = std::make_unique<AddFolderWorker>(list, undo, T(temp / "R"), true);
        auto* raw = worker.get();
        worker->setBeforeEntry([raw, k](int reached) {
            if (reached == k)
                raw->terminate();
        });
        run(std::move(worker));
        EXPECT_EQ(list.count(), k);
        EXPECT_EQ(undo.count(), 0);
    }
}

} // namespace

// A folder of numbered files, made in a shuffled order, lists as a file manager shows it:
// numbers by value, letters without regard to case; subfolders keep their place before the
// files and are in the same order among themselves.
TEST_F(AddFixture, EachFolderIsListedInNaturalOrder) {
    const std::vector<std::string> made = {"10.txt", "2.txt", "12.txt", "1.txt", "11.txt", "3.txt",
                                           "9.txt",  "4.txt", "8.txt",  "5.txt", "7.txt",  "6.txt"};
    for (const auto& name : made)
        temp.write("R/" + name);
    temp.write("R/b.txt");
    temp.write("R/B.txt");
    temp.write("R/a.txt");
    temp.write("R/Disc 10/x");
    temp.write("R/disc 9/y");
    temp.write("R/Disc 1/z");
    addFolder("R", true);
    std::vector<std::string> expected = {"R/Disc 1/z", "R/disc 9/y", "R/Disc 10/x"};
    for (int n = 1; n <= 12; ++n)
        expected.push_back("R/" + std::to_string(n) + ".txt");
    expected.insert(expected.end(), {"R/a.txt", "R/B.txt", "R/b.txt"});
    EXPECT_EQ(listed(), expected);

    list.clear();
    addFolder("R", false);
    expected.erase(expected.begin(), expected.begin() + 3);
    EXPECT_EQ(listed(), expected);
}
