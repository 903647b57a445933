#include "operations/DuplicatesWorker.h"

#include "OperationFixture.h"
#include "text/TextTools.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

struct DuplicatesFixture : OperationFixture {
    void runDuplicates() { run(std::make_unique<DuplicatesWorker>(list, undo)); }
    // Entries with these proposed names, all in one folder (or in the folder given by a
    // "folder/" prefix).
    void addNamed(const std::vector<std::string>& names) {
        int n = 0;
        for (const auto& name : names) {
            const std::size_t slash = name.rfind('/');
            const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
            addEntry(folder + "file" + std::to_string(n++), name.substr(folder.size()));
            if (name.substr(folder.size()).empty())
                list.setName(list.count() - 1, U"");
        }
    }
};

// The plain algorithm: for each entry still waiting, search the rest of the list.
std::vector<std::pair<std::string, int>> plainDuplicates(const std::vector<Text>& names) {
    const std::size_t n = names.size();
    std::vector<std::pair<std::string, int>> out(n, {"", 3});
    int counter = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (out[i].second != 3)
            continue;
        bool theFound = false;
        for (std::size_t k = i + 1; k < n; ++k) {
            if (names[i].empty() || !sameTextAscii(names[i], names[k]))
                continue;
            if (!theFound) {
                theFound = true;
                ++counter;
                out[i] = {U8(U"Found duplicate, code " + zeroPad(3, counter)), 0};
            }
            out[k] = {U8(U"Found duplicate, code " + zeroPad(3, counter)), 0};
        }
        if (!theFound)
            out[i] = {"No duplicates found", 2};
    }
    return out;
}

struct DuplicatesCase {
    const char* title;
    std::vector<std::string> names;
    std::vector<std::string> reports;
    std::vector<int> images;
};

const char* const Code1 = "Found duplicate, code 001";
const char* const Code2 = "Found duplicate, code 002";
const char* const None = "No duplicates found";

const DuplicatesCase DuplicatesCases[] = {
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
        SCOPED_TRACE(c.title);
        list.clear();
        addNamed(c.names);
        runDuplicates();
        EXPECT_EQ(reports(), c.reports);
        EXPECT_EQ(images(), c.images);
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
    addNamed(names);
    std::vector<Text> texts;
    for (int i = 0; i < list.count(); ++i)
        texts.push_back(list.name(i));
    runDuplicates();
    std::vector<std::pair<std::string, int>> got;
    for (int i = 0; i < list.count(); ++i)
        got.emplace_back(U8(list.report(i)), static_cast<int>(list.stateImage(i)));
    EXPECT_EQ(got, plainDuplicates(texts));
}

TEST_F(DuplicatesFixture, TheBarFillsTwice) {
    addNamed({"a", "b", "a"});
    runDuplicates();
    EXPECT_EQ(host.positions(), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(host.maximum(), 3);
}

TEST_F(DuplicatesFixture, UndoRestoresEveryReportAndStateImage) {
    addNamed({"a", "b", "a"});
    list.setReport(0, U"earlier", StateImage::Unchanged);
    const auto theReports = reports();
    const auto theImages = images();
    runDuplicates();
    ASSERT_NE(reports(), theReports);
    undo.undo();
    EXPECT_EQ(reports(), theReports);
    EXPECT_EQ(images(), theImages);
}

// Stopping at each place of the two passes: entries not reached keep the marker (3) or their
// old state; a group is marked whole when its first entry is reached.
TEST_F(DuplicatesFixture, AStopLeavesTheEntriesNotReachedWaiting) {
    struct Stop {
        int at;
        std::vector<std::string> reports;
        std::vector<int> images;
    };
    const std::vector<std::string> names = {"a", "b", "A", "c"};
    const Stop stops[] = {
        {0, {"", "", "", ""}, {-1, -1, -1, -1}},     {2, {"", "", "", ""}, {3, 3, -1, -1}},
        {4, {"", "", "", ""}, {3, 3, 3, 3}}, // the marking pass done, no entry grouped
        {5, {Code1, "", Code1, ""}, {0, 3, 0, 3}},   {6, {Code1, None, Code1, ""}, {0, 2, 0, 3}},
        {7, {Code1, None, Code1, ""}, {0, 2, 0, 3}}, {8, {Code1, None, Code1, None}, {0, 2, 0, 2}},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.at);
        list.clear();
        addNamed(names);
        auto worker = std::make_unique<DuplicatesWorker>(list, undo);
        auto* raw = worker.get();
        worker->setBeforeEntry([raw, at = stop.at](int reached) {
            if (reached == at)
                raw->terminate();
        });
        run(std::move(worker));
        EXPECT_EQ(reports(), stop.reports);
        EXPECT_EQ(images(), stop.images);
    }
}

} // namespace
