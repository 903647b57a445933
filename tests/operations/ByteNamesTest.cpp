// File names that are not valid UTF-8 on disk: insert, delete and change case over them, apply,
// and back. Their bytes must come back exactly; no byte may turn into another character (an
// overlong slash into a folder separator, say).

#include "OperationFixture.h"
#include "engine/SearchEngine.h"
#include "operations/ThrAddFolder.h"
#include "operations/ThrApply.h"
#include "operations/ThrIDC.h"
#include "support/FolderSnapshot.h"
#include "support/RenameFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::RenameWays;
using testing_support::Snapshot;
using testing_support::TRenameWay;
using testing_support::TSnapshot;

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

std::string UpperAsciiBytes(std::string bytes) {
    for (char& c : bytes)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return bytes;
}

struct ByteNamesFixture : OperationFixture, ::testing::WithParamInterface<TRenameWay> {
    TZbSearchEngine engine;

    ByteNamesFixture() { engine.SetParameterKeys(StandardParameterKeys()); }

    void RunIdc(const TIdcArguments& arguments) {
        Run(std::make_unique<ThrIDC>(list, undo, engine, TWorkMode::Whole, arguments));
    }
    void Apply() { Run(std::make_unique<ThrApply>(list, undo)); }

    // The folder as it must be with each file under transform(its first name).
    template <class F> TSnapshot Expected(F transform) const {
        TSnapshot expected;
        for (std::size_t i = 0; i < ByteNames.size(); ++i)
            expected[transform(ByteNames[i])] = "file: content " + std::to_string(i);
        return expected;
    }
    void ExpectReports(const std::string& report) {
        EXPECT_EQ(Reports(), std::vector<std::string>(ByteNames.size(), report));
    }
    // After applying a change of case: a name without letters stays as it was.
    void ExpectCaseApplied() {
        std::vector<std::string> expected;
        for (const auto& name : ByteNames)
            expected.push_back(UpperAsciiBytes(name) == name ? "No changes were made"
                                                             : "Renamed successfully");
        EXPECT_EQ(Reports(), expected);
    }
};

TEST_P(ByteNamesFixture, InsertDeleteAndCaseComeBackToTheSameBytes) {
    platform::TScopedRenameCall renameCall(GetParam().Call);
    for (std::size_t i = 0; i < ByteNames.size(); ++i) {
        temp.Write(ByteNames[i], "content " + std::to_string(i));
        AddEntry(ByteNames[i]);
    }
    const auto same = [](const std::string& bytes) { return bytes; };
    ASSERT_EQ(Snapshot(temp.Path()), Expected(same));

    RunIdc(TIdcArguments::Insert(U"new-", {0, false}));
    ExpectReports("Inserted text at position 1");
    Apply();
    ExpectReports("Renamed successfully");
    EXPECT_EQ(Snapshot(temp.Path()),
              Expected([](const std::string& bytes) { return "new-" + bytes; }));

    RunIdc(TIdcArguments::Delete({0, false}, {4, false}));
    ExpectReports("Deleted 4 character(s) from position 1");
    Apply();
    ExpectReports("Renamed successfully");
    EXPECT_EQ(Snapshot(temp.Path()), Expected(same));

    RunIdc(TIdcArguments::Case(static_cast<int>(TCaseMode::Upper), nullptr));
    ExpectReports("Changed case");
    Apply(); // a change of letter case only: through a temporary name
    ExpectCaseApplied();
    EXPECT_EQ(Snapshot(temp.Path()), Expected(UpperAsciiBytes));

    RunIdc(TIdcArguments::Case(static_cast<int>(TCaseMode::Lower), nullptr));
    Apply();
    ExpectCaseApplied();
    EXPECT_EQ(Snapshot(temp.Path()), Expected(same));
    for (std::size_t i = 0; i < ByteNames.size(); ++i) {
        EXPECT_EQ(U8(list.OriginalName(static_cast<int>(i))), ByteNames[i]);
        EXPECT_EQ(U8(list.EntryOriginalPath(static_cast<int>(i))), temp / ByteNames[i]);
    }
}

// Taking the character between two stray bytes away joins them into valid UTF-8: "\xc3" and
// "\xa9" become "é" on disk. The list must then describe the file as a listing of the folder
// gives it, so that it is neither renamed again nor listed twice.
TEST_P(ByteNamesFixture, BytesThatJoinIntoACharacterAreTheFileAsListed) {
    platform::TScopedRenameCall renameCall(GetParam().Call);
    temp.Write("\xc3-\xa9", "joined");
    AddEntry("\xc3-\xa9");
    RunIdc(TIdcArguments::Delete({1, false}, {2, false}));
    Apply();
    EXPECT_EQ(Reports(), std::vector<std::string>{"Renamed successfully"});
    EXPECT_EQ(Snapshot(temp.Path()), (TSnapshot{{"\xc3\xa9", "file: joined"}}));
    EXPECT_EQ(list.OriginalName(0), U"\u00e9");
    EXPECT_EQ(list.Name(0), U"\u00e9");

    Apply();
    EXPECT_EQ(Reports(), std::vector<std::string>{"No changes were made"});
    Run(std::make_unique<ThrAddFolder>(list, undo, T(temp.Path()), false));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Snapshot(temp.Path()), (TSnapshot{{"\xc3\xa9", "file: joined"}}));
}

// The other way round: a proposed name that spells the file's own bytes as two stray bytes is
// the same name on disk, and nothing is to be changed.
TEST_P(ByteNamesFixture, ANameOfTheSameBytesIsNoChange) {
    platform::TScopedRenameCall renameCall(GetParam().Call);
    temp.Write("\xc3\xa9", "mine");
    AddEntry("\xc3\xa9", "\xc3\xa9");
    ASSERT_EQ(list.OriginalName(0), U"\u00e9");
    list.SetName(0, TText{0xDCC3, 0xDCA9});
    Apply();
    EXPECT_EQ(Reports(), std::vector<std::string>{"No changes were made"});
    EXPECT_EQ(Images(), std::vector<int>{1});
    EXPECT_EQ(list.OriginalName(0), U"\u00e9");
    EXPECT_EQ(Snapshot(temp.Path()), (TSnapshot{{"\xc3\xa9", "file: mine"}}));
}

INSTANTIATE_TEST_SUITE_P(Apply, ByteNamesFixture, ::testing::ValuesIn(RenameWays),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
