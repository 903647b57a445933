// Ctrl+C or a kill during --apply finishes the file in hand and stops: no file is left under a
// temporary name, every file has either its old name or its new one, and the list written
// tells which.

#include "cli/CliFixture.h"

#include <csignal>

namespace cli_test {
namespace {

constexpr int fileCount = 2000;

class CliInterrupt : public CliFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CliInterrupt, LeavesEveryFileUnderItsOldOrItsNewName) {
    if (!terminalAvailable())
        GTEST_SKIP() << "no pseudo-terminal to see the apply start on";
    for (int i = 0; i < fileCount; ++i)
        make("song" + std::to_string(i) + ".mp3", std::to_string(i));
    ProcessOptions terminal;
    terminal.errOnTerminal = true;
    bool sent = false;
    // Case-only renames go through a temporary name: the moment a signal must not split.
    terminal.whileRunning = [&](pid_t child, const std::string& err) {
        if (!sent && err.find("Applying changes") != std::string::npos) {
            kill(child, GetParam());
            sent = true;
        }
    };
    const ProcessResult result =
        run({data(), "--part", "whole", "--case", "upper", "--apply"}, terminal);
    ASSERT_TRUE(sent);
    // Ended by its own hand after the entry in hand. Only a signal that came after every rename
    // was done (a very slow test machine) may still end it the usual way, while it writes.
    const bool endedBySignal = result.signal != 0;
    if (endedBySignal)
        EXPECT_EQ(result.signal, GetParam());
    else
        EXPECT_TRUE(result.exitCode == 128 + GetParam() || result.exitCode == 0) << result.exitCode;

    const std::set<std::string> names = namesIn(data());
    EXPECT_EQ(names.size(), static_cast<std::size_t>(fileCount));
    const std::map<std::string, Record> records = recordsByOriginal(result.out);
    if (!endedBySignal) {
        EXPECT_EQ(records.size(), static_cast<std::size_t>(fileCount));
    }
    int theRenamed = 0;
    for (int i = 0; i < fileCount; ++i) {
        const std::string old = "song" + std::to_string(i) + ".mp3";
        const std::string upper = "SONG" + std::to_string(i) + ".MP3";
        ASSERT_NE(names.count(old) + names.count(upper), 0u) << old;
        EXPECT_EQ(testing_support::readFile(data() + (names.count(old) ? old : upper)),
                  std::to_string(i));
        if (names.count(upper))
            ++theRenamed;
        if (endedBySignal)
            continue;
        // The list tells what happened on disk.
        if (names.count(upper)) {
            ASSERT_EQ(records.count(upper), 1u) << upper;
            EXPECT_EQ(records.at(upper).report, "Renamed successfully");
        } else {
            ASSERT_EQ(records.count(old), 1u) << old;
            EXPECT_NE(records.at(old).report, "Renamed successfully");
        }
    }
    if (endedBySignal || result.exitCode == 0) {
        EXPECT_EQ(theRenamed, fileCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, CliInterrupt, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return "Signal" + std::to_string(info.param); });

} // namespace
} // namespace cli_test
