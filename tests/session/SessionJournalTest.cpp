#include "journal/BatchReader.h"
#include "operations/EntryFiles.h"
#include "operations/RecordingHost.h"
#include "session/Session.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace morwick;

namespace {

// The session's journal goes to a folder of the test's own, and the setting comes back after.
struct SessionJournal : ::testing::Test {
    TempFolder temp;
    RecordingHost host;
    std::string saved;
    bool hadSaved = false;

    void SetUp() override {
        if (const char* value = std::getenv("MORWICK_STATE_HOME")) {
            hadSaved = true;
            saved = value;
        }
        setenv("MORWICK_STATE_HOME", (temp / "state").c_str(), 1);
    }
    void TearDown() override {
        if (hadSaved)
            setenv("MORWICK_STATE_HOME", saved.c_str(), 1);
        else
            unsetenv("MORWICK_STATE_HOME");
    }

    void addRenamed(session::Session& session, const std::string& name, const std::string& to) {
        temp.write("files/" + name);
        operations::addFileEntry(session.list(), text::fromUtf8(temp / ("files/" + name)), 0, 0);
        session.list().setName(session.list().count() - 1, text::fromUtf8(to));
    }
};

} // namespace

namespace {

// The plain apply and the resolved one, journalled alike.
struct ApplyCommand {
    const char* title;
    bool (session::Session::*start)();
    journal::BatchKind kind;
};

const ApplyCommand ApplyCommands[] = {
    {"apply", &session::Session::apply, journal::BatchKind::Apply},
    {"resolved", &session::Session::applyResolved, journal::BatchKind::Resolved},
};

} // namespace

TEST_F(SessionJournal, EveryApplyIsJournalled) {
    for (const ApplyCommand& command : ApplyCommands) {
        SCOPED_TRACE(command.title);
        std::filesystem::remove_all(temp / "state");
        session::Session session(host);
        addRenamed(session, std::string(command.title) + ".a", std::string(command.title) + ".b");
        ASSERT_TRUE((session.*command.start)());
        session.wait();
        EXPECT_TRUE(session.applyError().empty());
        const auto batches = journal::listBatches(temp / "state/journal/");
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_EQ(batches[0].kind, command.kind);
        EXPECT_EQ(batches[0].renamed, 1u);
        EXPECT_TRUE(batches[0].ended);
    }
}

TEST_F(SessionJournal, AnApplyThatCannotBeJournalledIsNotStarted) {
    for (const ApplyCommand& command : ApplyCommands) {
        SCOPED_TRACE(command.title);
        temp.write("state", "a file where the folder should be");
        session::Session session(host);
        const std::string name = std::string(command.title) + ".a";
        addRenamed(session, name, std::string(command.title) + ".b");
        EXPECT_FALSE((session.*command.start)());
        EXPECT_EQ(session.applyError(), temp / "state/journal/: Not a directory");
        EXPECT_FALSE(session.isRunning());
        EXPECT_EQ(text::toUtf8(session.list().report(0)), "");
        EXPECT_EQ(temp.read("files/" + name), "x");
        // Once the folder can be made, the same list applies.
        std::filesystem::remove(temp / "state");
        ASSERT_TRUE((session.*command.start)());
        session.wait();
        EXPECT_TRUE(session.applyError().empty());
        EXPECT_EQ(text::toUtf8(session.list().report(0)), "Renamed successfully");
        std::filesystem::remove_all(temp / "state");
    }
}
