#include "OperationFixture.h"
#include "operations/ThrAddFiles.h"
#include "operations/ThrAddFolder.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct AddFixture : OperationFixture {
    void AddFolder(const std::string& relative, bool withSubfolders) {
        Run(std::make_unique<ThrAddFolder>(list, undo, T(temp / relative), withSubfolders));
    }
    void AddFiles(const std::vector<std::string>& relatives) {
        std::vector<TText> paths;
        for (const auto& r : relatives)
            paths.push_back(T(temp / r));
        Run(std::make_unique<ThrAddFiles>(list, undo, std::move(paths)));
    }
    // Each entry as its path below the temporary folder.
    std::vector<std::string> Listed() const {
        std::vector<std::string> paths;
        for (int i = 0; i < list.Count(); ++i)
            paths.push_back(U8(list.EntryOriginalPath(i)).substr(temp.Path().size()));
        return paths;
    }
    // The subfolders of a folder in the order the file system lists them.
    std::vector<std::string> ListedFolders(const std::string& relative) const {
        std::vector<std::string> names;
        platform::ListFolder(temp / relative, [&](const platform::TFolderItem& item) {
            if (item.IsFolder)
                names.push_back(item.Name);
            return true;
        });
        return names;
    }
    void OpenUndoStep() {
        undo.BeginStep(list, TUndoKind::ListChanges);
        ASSERT_EQ(undo.Count(), 1);
    }
};

TEST_F(AddFixture, SubfoldersComeBeforeTheFolderOwnFilesAndHiddenFoldersAreSkipped) {
    temp.Write("R/r.txt");
    temp.Write("R/.hidden-file");
    temp.Write("R/A/a.txt");
    temp.Write("R/A/A1/a1.txt");
    temp.Write("R/B/b.txt");
    temp.Write("R/.hid/never.txt");
    temp.MakeFolder("R/Empty");
    std::vector<std::string> expected;
    for (const auto& sub : ListedFolders("R")) {
        if (sub == "A")
            expected.insert(expected.end(), {"R/A/A1/a1.txt", "R/A/a.txt"});
        else if (sub == "B")
            expected.push_back("R/B/b.txt");
    }
    AddFolder("R", true);
    auto listed = Listed();
    // R's own two files come last, in the file system's order.
    ASSERT_EQ(listed.size(), expected.size() + 2);
    std::vector<std::string> own(listed.end() - 2, listed.end());
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (std::vector<std::string>{"R/.hidden-file", "R/r.txt"}));
    listed.resize(expected.size());
    EXPECT_EQ(listed, expected);
}

TEST_F(AddFixture, WithoutSubfoldersOnlyTheFolderOwnFiles) {
    temp.Write("R/A/a.txt");
    AddFolder("R", false);
    EXPECT_TRUE(Listed().empty());
    AddFolder("R", true);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"R/A/a.txt"}));
}

TEST_F(AddFixture, ASymbolicLinkIsAddedAsAFileAndNeverEntered) {
    temp.Write("R/A/a.txt");
    std::filesystem::create_directory_symlink(temp / "R/A", temp / "R/link");
    std::filesystem::create_directory_symlink(temp / "R", temp / "R/A/loop");
    AddFolder("R", true);
    auto listed = Listed();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"R/A/a.txt", "R/A/loop", "R/link"}));
}

TEST_F(AddFixture, AddingTheSameFolderAgainAddsNothingButTheBarStillSteps) {
    temp.Write("R/a");
    temp.Write("R/b");
    AddFolder("R", false);
    ASSERT_EQ(list.Count(), 2);
    AddFolder("R", false);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(host.Positions(), (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(AddFixture, TheAlreadyListedTestSeesOnlyTheEntriesFromBeforeTheRun) {
    temp.Write("a");
    temp.Write("b");
    AddFiles({"a"});
    // a was listed before the run; b, added by this run, is not tested against itself.
    AddFiles({"a", "b", "b"});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b", "b"}));
    // Names differing in case are different files on this file system.
    temp.Write("A");
    AddFiles({"A"});
    EXPECT_EQ(list.Count(), 4);
}

TEST_F(AddFixture, TheBarCyclesEveryHundredFiles) {
    for (int i = 0; i < 250; ++i)
        temp.Write("R/f" + std::to_string(i));
    AddFolder("R", false);
    const auto positions = host.Positions();
    EXPECT_EQ(std::count(positions.begin(), positions.end(), 100), 2);
    EXPECT_EQ(std::count(positions.begin(), positions.end(), 0), 3); // set-up and two restarts
    EXPECT_EQ(positions.back(), 50);
    EXPECT_EQ(*std::max_element(positions.begin(), positions.end()), 100);
    EXPECT_EQ(host.Maximum(), 100);
    EXPECT_EQ(list.Count(), 250);
}

TEST_F(AddFixture, AddFilesKeepsTheOrderGivenAndShowsLargeSizes) {
    temp.Write("c");
    temp.Write("a");
    { std::ofstream big(temp / "big", std::ios::binary); }
    std::filesystem::resize_file(temp / "big", 4294967296ULL); // sparse
    AddFiles({"c", "big", "a"});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"c", "big", "a"}));
    EXPECT_EQ(list.Size(1), 4294967296ULL);
    EXPECT_EQ(host.Maximum(), 2); // number of paths less one
}

TEST_F(AddFixture, AVanishedFileEndsTheRunThereAndTheHistoryIsEmptied) {
    temp.Write("a");
    temp.Write("c");
    OpenUndoStep();
    AddFiles({"a", "gone", "c"});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(undo.Count(), 0);
    EXPECT_EQ(host.Calls().back(), "count");
}

TEST_F(AddFixture, AFolderThatCannotBeListedIsPassedOver) {
    temp.Write("R/A/a");
    temp.Write("R/B/b");
    temp.Write("R/r");
    const auto order = ListedFolders("R");
    ASSERT_EQ(order.size(), 2u);
    const std::string later = order[1];
    auto worker = std::make_unique<ThrAddFolder>(list, undo, T(temp / "R"), true);
    // Both subfolders were found; the later one is gone when its turn comes.
    worker->SetBeforeEntry([&](int reached) {
        if (reached == 0)
            std::filesystem::remove_all(temp / ("R/" + later));
    });
    Run(std::move(worker));
    EXPECT_EQ(Listed(), (std::vector<std::string>{
                            "R/" + order[0] + "/" + (order[0] == "A" ? "a" : "b"), "R/r"}));
}

TEST_F(AddFixture, RelativePathsAreTakenFromTheFolderCurrentAtCreation) {
    temp.Write("rel");
    temp.Write("sub/inner");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    auto files = std::make_unique<ThrAddFiles>(list, undo, std::vector<TText>{U"rel"});
    auto folder = std::make_unique<ThrAddFolder>(list, undo, U"sub", false);
    std::filesystem::current_path(before);
    Run(std::move(files));
    Run(std::move(folder));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"rel", "sub/inner"}));
}

TEST_F(AddFixture, AStopAfterKFilesKeepsThoseAndWalksNoFurther) {
    for (const char* f : {"R/A/1", "R/A/2", "R/B/3", "R/4", "R/5"})
        temp.Write(f);
    for (int k : {0, 1, 3, 5}) {
        SCOPED_TRACE(k);
        list.Clear();
        OpenUndoStep();
        auto worker = std::make_unique<ThrAddFolder>(list, undo, T(temp / "R"), true);
        auto* raw = worker.get();
        worker->SetBeforeEntry([raw, k](int reached) {
            if (reached == k)
                raw->Terminate();
        });
        Run(std::move(worker));
        EXPECT_EQ(list.Count(), k);
        EXPECT_EQ(undo.Count(), 0);
    }
}

} // namespace
