#include "operations/ThrDuplicates.h"

#include "OperationFixture.h"
#include "text/TextTools.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

struct DuplicatesFixture : OperationFixture {
    void RunDuplicates() { Run(std::make_unique<ThrDuplicates>(list, undo)); }
    // Entries with these proposed names, all in one folder (or in the folder given by a
    // "folder/" prefix).
    void AddNamed(const std::vector<std::string>& names) {
        int n = 0;
        for (const auto& name : names) {
            const std::size_t slash = name.rfind('/');
            const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
            AddEntry(folder + "file" + std::to_string(n++), name.substr(folder.size()));
            if (name.substr(folder.size()).empty())
                list.SetName(list.Count() - 1, U"");
        }
    }
};

// The plain algorithm: for each entry still waiting, search the rest of the list.
std::vector<std::pair<std::string, int>> PlainDuplicates(const std::vector<TText>& names) {
    const std::size_t n = names.size();
    std::vector<std::pair<std::string, int>> out(n, {"", 3});
    int counter = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (out[i].second != 3)
            continue;
        bool found = false;
        for (std::size_t k = i + 1; k < n; ++k) {
            if (names[i].empty() || !SameTextAscii(names[i], names[k]))
                continue;
            if (!found) {
                found = true;
                ++counter;
                out[i] = {U8(U"Found duplicate, code " + ZeroPad(3, counter)), 0};
            }
            out[k] = {U8(U"Found duplicate, code " + ZeroPad(3, counter)), 0};
        }
        if (!found)
            out[i] = {"No duplicates found", 2};
    }
    return out;
}

struct TDuplicatesCase {
    const char* Title;
    std::vector<std::string> Names;
    std::vector<std::string> Reports;
    std::vector<int> Images;
};

const char* const Code1 = "Found duplicate, code 001";
const char* const Code2 = "Found duplicate, code 002";
const char* const None = "No duplicates found";

const TDuplicatesCase DuplicatesCases[] = {
    {"the example",
     {"a.mp3", "b.mp3", "A.MP3", "c.mp3", "b.mp3"},
     {Code1, Code2, Code1, None, Code2},
     {0, 0, 0, 2, 0}},
    {"three of a name share a code",
     {"x", "y", "X", "x"},
     {Code1, None, Code1, Code1},
     {0, 2, 0, 0}},
    {"different folders still collide", {"one/s.mp3", "two/S.mp3"}, {Code1, Code1}, {0, 0}},
    {"empty names never match", {"", "", "a"}, {None, None, None}, {2, 2, 2}},
    {"a single entry", {"a"}, {None}, {2}},
    {"only ASCII letters fold", {"\xC3\xA9", "\xC3\x89", "e"}, {None, None, None}, {2, 2, 2}},
};

TEST_F(DuplicatesFixture, Cases) {
    for (const auto& c : DuplicatesCases) {
        SCOPED_TRACE(c.Title);
        list.Clear();
        AddNamed(c.Names);
        RunDuplicates();
        EXPECT_EQ(Reports(), c.Reports);
        EXPECT_EQ(Images(), c.Images);
    }
}

TEST_F(DuplicatesFixture, GivesTheCodesOfThePlainAlgorithm) {
    std::mt19937 random(7);
    const std::vector<std::string> stems = {"a",     "B", "song", "Song",     "SONG",    "x.mp3",
                                            "X.MP3", "",  "q",    "track 01", "Track 01"};
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i)
        names.push_back(stems[random() % stems.size()] + std::to_string(random() % 40));
    names[17] = "";
    AddNamed(names);
    std::vector<TText> texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.push_back(list.Name(i));
    RunDuplicates();
    std::vector<std::pair<std::string, int>> got;
    for (int i = 0; i < list.Count(); ++i)
        got.emplace_back(U8(list.Report(i)), static_cast<int>(list.StateImage(i)));
    EXPECT_EQ(got, PlainDuplicates(texts));
}

TEST_F(DuplicatesFixture, TheBarFillsTwice) {
    AddNamed({"a", "b", "a"});
    RunDuplicates();
    EXPECT_EQ(host.Positions(), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(host.Maximum(), 3);
}

TEST_F(DuplicatesFixture, UndoRestoresEveryReportAndStateImage) {
    AddNamed({"a", "b", "a"});
    list.SetReport(0, U"earlier", TStateImage::Unchanged);
    const auto reports = Reports();
    const auto images = Images();
    RunDuplicates();
    ASSERT_NE(Reports(), reports);
    undo.Undo();
    EXPECT_EQ(Reports(), reports);
    EXPECT_EQ(Images(), images);
}

// Stopping at each place of the two passes: entries not reached keep the marker (3) or their
// old state; a group is marked whole when its first entry is reached.
TEST_F(DuplicatesFixture, AStopLeavesTheEntriesNotReachedWaiting) {
    struct TStop {
        int At;
        std::vector<std::string> Reports;
        std::vector<int> Images;
    };
    const std::vector<std::string> names = {"a", "b", "A", "c"};
    const TStop stops[] = {
        {0, {"", "", "", ""}, {-1, -1, -1, -1}},     {2, {"", "", "", ""}, {3, 3, -1, -1}},
        {4, {"", "", "", ""}, {3, 3, 3, 3}}, // the marking pass done, no entry grouped
        {5, {Code1, "", Code1, ""}, {0, 3, 0, 3}},   {6, {Code1, None, Code1, ""}, {0, 2, 0, 3}},
        {7, {Code1, None, Code1, ""}, {0, 2, 0, 3}}, {8, {Code1, None, Code1, None}, {0, 2, 0, 2}},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.At);
        list.Clear();
        AddNamed(names);
        auto worker = std::make_unique<ThrDuplicates>(list, undo);
        auto* raw = worker.get();
        worker->SetBeforeEntry([raw, at = stop.At](int reached) {
            if (reached == at)
                raw->Terminate();
        });
        Run(std::move(worker));
        EXPECT_EQ(Reports(), stop.Reports);
        EXPECT_EQ(Images(), stop.Images);
    }
}

} // namespace
