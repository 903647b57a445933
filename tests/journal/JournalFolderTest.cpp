#include "journal/JournalFolder.h"

#include "journal/BatchWriter.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace morwick;

namespace {

// Sets the variables for one test and puts the old values back.
class StateEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : m_names) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(value != nullptr, value != nullptr ? value : "");
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(m_names); ++i)
            set(m_names[i], m_saved[i].first ? m_saved[i].second.c_str() : nullptr);
    }
    static void set(const char* name, const char* value) {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    static constexpr const char* m_names[] = {"MORWICK_STATE_HOME", "XDG_STATE_HOME", "HOME"};
    std::vector<std::pair<bool, std::string>> m_saved;
};

journal::BatchHeader header() {
    journal::BatchHeader h;
    h.program = "1";
    return h;
}

} // namespace

TEST_F(StateEnvironment, TheFolderComesFromTheFirstAbsoluteSetting) {
    struct Case {
        const char *state, *xdg, *home, *folder;
    };
    const Case cases[] = {
        {"/t/state", "/x", "/h", "/t/state/journal/"},
        {"/t/state/", nullptr, "/h", "/t/state/journal/"},
        {"relative", "/x/", "/h", "/x/zelbos-morwick/journal/"},
        {nullptr, "/x", "/h", "/x/zelbos-morwick/journal/"},
        {nullptr, "x", "/h", "/h/.local/state/zelbos-morwick/journal/"},
        {"", "", "/h/", "/h/.local/state/zelbos-morwick/journal/"},
    };
    for (const Case& c : cases) {
        set("MORWICK_STATE_HOME", c.state);
        set("XDG_STATE_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(journal::journalFolder(), c.folder) << c.folder;
    }
}

TEST(JournalFolder, IdsSortByTheirTime) {
    const std::string first = journal::newBatchId();
    usleep(1000);
    const std::string second = journal::newBatchId();
    EXPECT_LT(first, second);
    EXPECT_EQ(first.size(), std::string("20261224T224255.123456789Z").size());
}

TEST(JournalFolder, PruningKeepsTheNewestAndEveryUnfinishedBatch) {
    TempFolder folder;
    const std::string journalFolder = folder / "j/";
    std::vector<std::string> ids;
    std::string unfinished;
    for (int i = 0; i < 25; ++i) {
        journal::BatchWriter writer;
        ASSERT_TRUE(writer.open(journalFolder, header()));
        ASSERT_TRUE(writer.begin({{"/d/", "a", "b", 1, 2}}));
        ids.push_back(writer.header().id);
        if (i == 1)
            unfinished = writer.header().id; // the writer goes without its end
        else
            ASSERT_TRUE(writer.end());
        // Each new batch prunes, done once it has ended: the kept ones, and the unfinished one
        // once it is older than they are.
        const std::size_t made = static_cast<std::size_t>(i) + 1;
        EXPECT_EQ(journal::batchIds(journalFolder).size(),
                  std::min(made, journal::KeptBatches) + (made > journal::KeptBatches + 1 ? 1 : 0))
            << i;
    }
    std::vector<std::string> expected(ids.rbegin(), ids.rbegin() + journal::KeptBatches);
    expected.push_back(unfinished);
    EXPECT_EQ(journal::batchIds(journalFolder), expected);
    // Files of other kinds are never touched.
    folder.write("j/notes.txt", "x");
    EXPECT_EQ(journal::pruneBatches(journalFolder, 1), journal::KeptBatches - 1);
    EXPECT_EQ(journal::batchIds(journalFolder), (std::vector<std::string>{ids.back(), unfinished}));
    EXPECT_EQ(access((folder / "j/notes.txt").c_str(), F_OK), 0);
}
