// File names that are not valid UTF-8 on disk: insert, delete and change case over them, apply,
// and back. Their bytes must come back exactly; no byte may turn into another character (an
// overlong slash into a folder separator, say).

#include "OperationFixture.h"
#include "engine/SearchEngine.h"
#include "operations/AddFolderWorker.h"
#include "operations/ApplyWorker.h"
#include "operations/InsertDeleteCaseWorker.h"
#include "support/FolderSnapshot.h"
#include "support/RenameFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::platform;
using namespace morwick::text;
using namespace morwick::engine;
using namespace morwick::filelist;
using namespace morwick::operations;

using testing_support::RenameWays;
using testing_support::snapshot;
using testing_support::Snapshot;
using testing_support::TestedWay;

namespace {

// Lower-case ASCII letters among bytes that are no UTF-8.
const std::vector<std::string> ByteNames = {
    "\xff.mp3",                   // never valid
    "a\xc3.mp3",                  // a lead byte alone
    "x\xc0\xafy",                 // an overlong slash
    "\xc0\xaf",                   // nothing else
    "s\xed\xa0\x80.ogg",          // an encoded surrogate
    "caf\xc3\xa9 \xe9t\xe9",      // valid UTF-8 beside Latin-1
    "\x80\x80 tail \xf4\x90\x80", // stray continuations, a truncated sequence past U+10FFFF
};

std::string upperAsciiBytes(std::string bytes) {
    for (char& c : bytes)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return bytes;
}

struct ByteNamesFixture : OperationFixture, ::testing::WithParamInterface<TestedWay> {
    SearchEngine engine;

    ByteNamesFixture() { engine.setParameterKeys(standardParameterKeys()); }

    void runIdc(InsertDeleteCaseArgs arguments) {
        arguments.workMode = WorkMode::Whole;
        run(std::make_unique<InsertDeleteCaseWorker>(list, undo, engine, arguments));
    }
    void apply() { run(std::make_unique<ApplyWorker>(list, undo)); }

    // The folder as it must be with each file under transform(its first name).
    template <class F> Snapshot expected(F transform) const {
        Snapshot theExpected;
        for (std::size_t i = 0; i < ByteNames.size(); ++i)
            theExpected[transform(ByteNames[i])] = "file: content " + std::to_string(i);
        return theExpected;
    }
    void expectReports(const std::string& report) {
        EXPECT_EQ(reports(), std::vector<std::string>(ByteNames.size(), report));
    }
    // After applying a change of case: a name without letters stays as it was.
    void expectCaseApplied() {
        std::vector<std::string> expected;
        for (const auto& name : ByteNames)
            expected.emplace_back(upperAsciiBytes(name) == name ? "No changes were made"
                                                                : "Renamed successfully");
        EXPECT_EQ(reports(), expected);
    }
};

TEST_P(ByteNamesFixture, InsertDeleteAndCaseComeBackToTheSameBytes) {
    testing_support::ScopedWay scopedWay(GetParam());
    for (std::size_t i = 0; i < ByteNames.size(); ++i) {
        temp.write(ByteNames[i], "content " + std::to_string(i));
        addEntry(ByteNames[i]);
    }
    const auto same = [](const std::string& bytes) { return bytes; };
    ASSERT_EQ(snapshot(temp.path()), expected(same));

    runIdc(InsertDeleteCaseArgs::insert(U"new-", {0, false}));
    expectReports("Inserted text at position 1");
    apply();
    expectReports("Renamed successfully");
    EXPECT_EQ(snapshot(temp.path()),
              expected([](const std::string& bytes) { return "new-" + bytes; }));

    runIdc(InsertDeleteCaseArgs::deletion({0, false}, {4, false}));
    expectReports("Deleted 4 character(s) from position 1");
    apply();
    expectReports("Renamed successfully");
    EXPECT_EQ(snapshot(temp.path()), expected(same));

    runIdc(InsertDeleteCaseArgs::changeCase(static_cast<int>(CaseMode::Upper), nullptr));
    expectReports("Changed case");
    apply(); // a change of letter case only: through a temporary name
    expectCaseApplied();
    EXPECT_EQ(snapshot(temp.path()), expected(upperAsciiBytes));

    runIdc(InsertDeleteCaseArgs::changeCase(static_cast<int>(CaseMode::Lower), nullptr));
    apply();
    expectCaseApplied();
    EXPECT_EQ(snapshot(temp.path()), expected(same));
    for (std::size_t i = 0; i < ByteNames.size(); ++i) {
        EXPECT_EQ(U8(list.originalName(static_cast<int>(i))), ByteNames[i]);
        EXPECT_EQ(U8(list.entryOriginalPath(static_cast<int>(i))), temp / ByteNames[i]);
    }
}

// Taking the character between two stray bytes away joins them into valid UTF-8: "\xc3" and
// "\xa9" become "é" on disk. The list must then describe the file as a listing of the folder
// gives it, so that it is neither renamed again nor listed twice.
TEST_P(ByteNamesFixture, BytesThatJoinIntoACharacterAreTheFileAsListed) {
    testing_support::ScopedWay scopedWay(GetParam());
    temp.write("\xc3-\xa9", "joined");
    addEntry("\xc3-\xa9");
    runIdc(InsertDeleteCaseArgs::deletion({1, false}, {2, false}));
    apply();
    EXPECT_EQ(reports(), std::vector<std::string>{"Renamed successfully"});
    EXPECT_EQ(snapshot(temp.path()), (Snapshot{{"\xc3\xa9", "file: joined"}}));
    EXPECT_EQ(list.originalName(0), U"\u00e9");
    EXPECT_EQ(list.name(0), U"\u00e9");

    apply();
    EXPECT_EQ(reports(), std::vector<std::string>{"No changes were made"});
    run(std::make_unique<AddFolderWorker>(list, undo, T(temp.path()), false));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(snapshot(temp.path()), (Snapshot{{"\xc3\xa9", "file: joined"}}));
}

// The other way round: a proposed name that spells the file's own bytes as two stray bytes is
// the same name on disk, and nothing is to be changed.
TEST_P(ByteNamesFixture, ANameOfTheSameBytesIsNoChange) {
    testing_support::ScopedWay scopedWay(GetParam());
    temp.write("\xc3\xa9", "mine");
    addEntry("\xc3\xa9", "\xc3\xa9");
    ASSERT_EQ(list.originalName(0), U"\u00e9");
    list.setName(0, Text{0xDCC3, 0xDCA9});
    apply();
    EXPECT_EQ(reports(), std::vector<std::string>{"No changes were made"});
    EXPECT_EQ(images(), std::vector<int>{1});
    EXPECT_EQ(list.originalName(0), U"\u00e9");
    EXPECT_EQ(snapshot(temp.path()), (Snapshot{{"\xc3\xa9", "file: mine"}}));
}

INSTANTIATE_TEST_SUITE_P(apply, ByteNamesFixture, ::testing::ValuesIn(RenameWays),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
