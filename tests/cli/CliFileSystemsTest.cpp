// morwick-cli on the file systems a user plugs in: FAT and exFAT through FUSE on a loop
// device, which have neither RENAME_NOREPLACE nor hard links and ignore letter case. Renames
// work there, never replace a file, end under the new spelling, and find the way once per file
// system, not once per file; the check sees a name taken in another spelling.

#include "cli/CliFaultFixture.h"
#include "support/LoopMount.h"

#include <gtest/gtest.h>
#include <memory>

using namespace cli_test;
using testing_support::LoopMount;
using testing_support::MountKind;

namespace {

class CliOnFuse : public CliFaultFixture, public ::testing::WithParamInterface<MountKind> {
protected:
    void SetUp() override {
        m_mount = std::make_unique<LoopMount>(GetParam(), root(), data());
        if (!m_mount->mounted())
            GTEST_SKIP() << m_mount->why();
    }
    void TearDown() override { m_mount.reset(); }

    ProcessResult apply(std::vector<std::string> args) {
        args.insert(args.begin(), data());
        args.emplace_back("--apply");
        return runCliGuarded(args);
    }

private:
    std::unique_ptr<LoopMount> m_mount;
};

TEST_P(CliOnFuse, RenamesAFile) {
    makeItems({{"b.mp3"}});
    const ProcessResult result = apply({"--replace", "b", "x"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const auto records = parseRecords(result.out);
    ASSERT_EQ(records.size(), 1u) << result.out;
    EXPECT_EQ(records[0].report, "Renamed successfully") << result.err;
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"x.mp3"}));
    EXPECT_EQ(testing_support::readFile(data() + "x.mp3"), bytesOf("b.mp3"));
}

TEST_P(CliOnFuse, NeverReplacesAnExistingFile) {
    makeItems({{"a.txt"}, {"c.txt"}});
    const ProcessResult result = apply({"--replace", "a", "c"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const auto records = recordsByOriginal(result.out);
    EXPECT_EQ(records.at("a.txt").report, "File allready exists");
    EXPECT_EQ(records.at("c.txt").report, "No changes were made");
    EXPECT_EQ(testing_support::readFile(data() + "a.txt"), bytesOf("a.txt"));
    EXPECT_EQ(testing_support::readFile(data() + "c.txt"), bytesOf("c.txt"));
}

// The file system takes "song" and "SONG" for one name; the listing must show the new one.
TEST_P(CliOnFuse, ACaseOnlyChangeEndsUnderTheNewSpelling) {
    const std::string longName = std::string(240, 'l') + "b.txt"; // 245 bytes
    makeItems({{"song.mp3"}, {longName}});
    const ProcessResult result = apply({"--case", "upper"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const Record& record : parseRecords(result.out))
        EXPECT_EQ(record.report, "Renamed successfully") << record.original << result.err;
    const std::string longUpper = std::string(240, 'L') + "B.txt";
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"SONG.mp3", longUpper}));
    EXPECT_EQ(testing_support::readFile(data() + "SONG.mp3"), bytesOf("song.mp3"));
    EXPECT_EQ(testing_support::readFile(data() + longUpper), bytesOf(longName));
}

// The check of a folder that ignores letter case looks each name up, however much of the
// folder the list holds: no listing tells that "g7.txt" is taken by "G7.txt".
TEST_P(CliOnFuse, TheCheckFindsANameTakenInAnotherSpelling) {
    std::vector<Item> items{{"G7.txt"}};
    for (int i = 0; i < 30; ++i)
        items.emplace_back("f" + std::to_string(i) + ".txt");
    makeItems(items);
    const ProcessResult result = runCliGuarded({data(), "--replace", "f", "g", "--check"});
    const auto records = recordsByOriginal(result.out);
    ASSERT_EQ(records.size(), items.size()) << result.out << result.err;
    for (const Item& item : items) {
        const std::string expected = item.name == "G7.txt"   ? "No changes were made"
                                     : item.name == "f7.txt" ? "File allready exists"
                                                             : "Will be renamed";
        EXPECT_EQ(records.at(item.name).report, expected) << item.name;
    }
    EXPECT_EQ(namesIn(data()).size(), items.size());
}

// One try of renameat2 and of linkat for the whole batch, then the checked rename for each.
TEST_P(CliOnFuse, ABatchFindsTheWayOnce) {
    std::vector<Item> items;
    for (int i = 0; i < 20; ++i)
        items.emplace_back("file" + std::to_string(i) + ".txt");
    makeItems(items);
    if (const std::string lack = straceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    const std::string traceFile = root() + "trace";
    std::vector<std::string> args{data(), "--replace", "file", "song", "--apply"};
    const ProcessResult result = runCliUnder(
        underStrace({"-e", "trace=renameat2,linkat,renameat,rename", "-e", "signal=none"}, {},
                    traceFile),
        args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string trace = testing_support::readFile(traceFile);
    EXPECT_EQ(occurrences(trace, "renameat2("), 1) << trace;
    EXPECT_EQ(occurrences(trace, "linkat("), 1) << trace;
    EXPECT_EQ(occurrences(trace, "renameat("), 20) << trace;
    EXPECT_EQ(namesIn(data()).size(), 20u);
    for (const Record& record : parseRecords(result.out))
        EXPECT_EQ(record.report, "Renamed successfully") << record.original;
}

INSTANTIATE_TEST_SUITE_P(mounts, CliOnFuse, ::testing::Values(MountKind::ExFat, MountKind::Fat),
                         [](const auto& info) {
                             return std::string(testing_support::mountKindName(info.param));
                         });

} // namespace
