#include "filelist/ReportText.h"

#include "filelist/FileList.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace morwick;
using namespace morwick::filelist;

namespace {

// A report behaves as the text it holds: assigned, copied, moved, compared, emptied.
TEST(ReportText, HoldsItsText) {
    ReportText a;
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a, U"");
    a = U"Renamed successfully";
    EXPECT_EQ(a, U"Renamed successfully");
    EXPECT_EQ(a.size(), 20u);
    ReportText b = a;
    EXPECT_TRUE(b.sharesWith(a));
    b = Text(U"Error while renaming");
    EXPECT_FALSE(b.sharesWith(a));
    EXPECT_EQ(a, U"Renamed successfully");
    EXPECT_EQ(b, U"Error while renaming");
    b = a.view(); // the same text: b keeps its own, equal one
    EXPECT_EQ(b, a);
    a = a.view(); // a view of its own text leaves it as it is
    EXPECT_EQ(a, U"Renamed successfully");
    ReportText c = std::move(a);
    EXPECT_EQ(c, U"Renamed successfully");
    const Text characters{0x10FFFF, 0xDC80, 0, U'x'};
    c = characters;
    EXPECT_EQ(Text(c), characters);
    c = TextView();
    EXPECT_TRUE(c.empty());
}

// Copies made on one thread and dropped on others leave the text to the last holder.
TEST(ReportText, CopiesDieOnAnyThread) {
    ReportText kept(U"Changed name");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        std::vector<ReportText> copies(1000, kept);
        threads.emplace_back([moved = std::move(copies)]() mutable { moved.clear(); });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(kept, U"Changed name");
}

// The list hands one text to the entries that get the same report, also when a few reports
// take turns; the texts read back are the ones written.
TEST(ReportText, TheListSharesRepeatedReports) {
    FileList list;
    for (int i = 0; i < 40; ++i)
        list.addEntry(U"/f/" + text::fromAscii(std::to_string(i)), -1, 0);
    const TextView turns[] = {U"Renamed successfully", U"Error while renaming", U"Reverted"};
    for (int i = 0; i < 40; ++i) {
        if (i % 10 == 9)
            list.setReport(i, U"built " + text::fromAscii(std::to_string(i)));
        else
            list.writeOutcome(i, EntryOutcome(turns[i % 3], StateImage::Done));
    }
    for (int i = 0; i < 40; ++i) {
        const FileEntry e = *list.entry(i);
        if (i % 10 == 9) {
            EXPECT_EQ(e.report, U"built " + text::fromAscii(std::to_string(i)));
            continue;
        }
        EXPECT_EQ(e.report, turns[i % 3]) << i;
        EXPECT_TRUE(e.report.sharesWith(list.entry(i % 3)->report)) << i;
    }
    list.setReport(0, U"");
    EXPECT_TRUE(list.entry(0)->report.empty());
}

} // namespace
