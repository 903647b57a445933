// The journal of the resolved apply: the plan in the order of renaming, and each move's outcome
// as the run made it.

#include "OperationFixture.h"
#include "journal/BatchReader.h"
#include "journal/BatchWriter.h"
#include "operations/ResolvedApplyWorker.h"

#include <cctype>
#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace morwick;
using journal::Outcome;

namespace {

using Names = std::pair<std::string, std::string>; // old name, new name

struct JournalCase {
    const char* title;
    std::vector<std::string> outside; // files not in the batch
    std::vector<Names> entries;       // in list order; a file is made for each old name but one
    std::string missing;              // an entry's old name that has no file
    std::string blocker;              // a file made before the first rename, unknown to the plan
    std::vector<Names> plan;          // the journal's plan, in the order of renaming
    std::vector<Outcome> outcomes;    // a Temporary's name is checked by its start
};

const JournalCase JournalCases[] = {
    {"swap, after a case-only change",
     {},
     {{"a", "b"}, {"b", "a"}, {"w", "W"}},
     {},
     {},
     {{"w", "W"}, {"a", "b"}, {"b", "a"}},
     {{Outcome::Type::Renamed, 0, 0, {}},
      {Outcome::Type::Temporary, 1, 0, "a"},
      {Outcome::Type::Renamed, 2, 0, {}},
      {Outcome::Type::Renamed, 1, 0, {}}}},
    {"chain, renamed from its free end",
     {},
     {{"a", "b"}, {"b", "c"}, {"c", "d"}},
     {},
     {},
     {{"c", "d"}, {"b", "c"}, {"a", "b"}},
     {{Outcome::Type::Renamed, 0, 0, {}},
      {Outcome::Type::Renamed, 1, 0, {}},
      {Outcome::Type::Renamed, 2, 0, {}}}},
    // Taken before the run: the rename refuses the chain's free end, and the rest of the chain
    // keeps its names; the other entries go.
    {"chain into a file outside the batch",
     {"c"},
     {{"a", "b"}, {"b", "c"}, {"x", "y"}},
     {},
     {},
     {{"b", "c"}, {"a", "b"}, {"x", "y"}},
     {{Outcome::Type::Failed, 0, 0, {}},
      {Outcome::Type::Failed, 1, 0, {}},
      {Outcome::Type::Renamed, 2, 0, {}}}},
    // Taken after the plan was made: the chain's first move fails, and the rest of it with it.
    {"chain whose free end is taken meanwhile",
     {},
     {{"a", "b"}, {"b", "c"}},
     {},
     "c",
     {{"b", "c"}, {"a", "b"}},
     {{Outcome::Type::Failed, 0, 0, {}}, {Outcome::Type::Failed, 1, 0, {}}}},
    {"a file gone",
     {},
     {{"gone", "here"}, {"p", "q"}},
     "gone",
     {},
     {{"gone", "here"}, {"p", "q"}},
     {{Outcome::Type::Failed, 0, ENOENT, {}}, {Outcome::Type::Renamed, 1, 0, {}}}},
};

struct ResolvedJournal : OperationFixture, ::testing::WithParamInterface<JournalCase> {
    std::string files() const { return temp / "files/"; }

    journal::PlanEntry planned(const Names& names) const {
        struct stat st {};
        lstat((files() + names.first).c_str(), &st);
        return {files(), names.first, names.second, static_cast<std::uint64_t>(st.st_dev),
                static_cast<std::uint64_t>(st.st_ino)};
    }
};

TEST_P(ResolvedJournal, ReadsBackAsTheRunWent) {
    const JournalCase& c = GetParam();
    for (const std::string& name : c.outside)
        temp.write("files/" + name, name);
    for (const auto& [oldName, newName] : c.entries) {
        if (oldName != c.missing)
            temp.write("files/" + oldName, oldName);
        addEntry("files/" + oldName, newName);
    }
    std::vector<journal::PlanEntry> plan;
    for (const Names& names : c.plan)
        plan.push_back(planned(names));

    auto writer = std::make_unique<journal::BatchWriter>();
    journal::BatchHeader header;
    header.program = "test";
    header.kind = journal::BatchKind::Resolved;
    ASSERT_TRUE(writer->open(temp / "journal/", header)) << writer->error();
    const std::string path = writer->path();
    auto worker = std::make_unique<operations::ResolvedApplyWorker>(list, undo);
    worker->setJournal(std::move(writer));
    bool blocked = c.blocker.empty();
    worker->setBeforeRename([&](const std::string&, const std::string&) {
        if (!blocked)
            std::ofstream(files() + c.blocker, std::ios::binary) << "blocker";
        blocked = true;
    });
    run(std::move(worker));

    std::string error;
    const std::optional<journal::Batch> batch = journal::readBatch(path, &error);
    ASSERT_TRUE(batch) << error;
    EXPECT_EQ(batch->header.kind, journal::BatchKind::Resolved);
    EXPECT_TRUE(batch->planComplete);
    EXPECT_TRUE(batch->ended);
    EXPECT_EQ(batch->plan, plan);
    ASSERT_EQ(batch->outcomes.size(), c.outcomes.size());
    for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
        SCOPED_TRACE(i);
        const Outcome& expected = c.outcomes[i];
        const Outcome& found = batch->outcomes[i];
        EXPECT_EQ(found.type, expected.type);
        EXPECT_EQ(found.index, expected.index);
        EXPECT_EQ(found.error, expected.error);
        if (expected.type == Outcome::Type::Temporary) {
            EXPECT_TRUE(found.name.starts_with(expected.name + ".Temp By Morwick ")) << found.name;
        } else {
            EXPECT_EQ(found.name, "");
        }
    }
    // The journal tells what the reports tell.
    const std::vector<std::string> theReports = reports();
    std::size_t renamedReports = 0;
    for (const std::string& report : theReports)
        renamedReports += report == "Renamed successfully";
    std::size_t renamedRecords = 0;
    for (const Outcome& outcome : batch->outcomes)
        renamedRecords += outcome.type == Outcome::Type::Renamed;
    EXPECT_EQ(renamedRecords, renamedReports);
}

INSTANTIATE_TEST_SUITE_P(cases, ResolvedJournal, ::testing::ValuesIn(JournalCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

struct ResolvedJournalEmpty : OperationFixture {};

// Nothing the run would rename: no batch is left behind.
TEST_F(ResolvedJournalEmpty, NothingToRenameLeavesNoBatch) {
    temp.write("files/a");
    temp.write("files/b");
    addEntry("files/a");
    addEntry("files/b", "a/b"); // no name
    auto writer = std::make_unique<journal::BatchWriter>();
    ASSERT_TRUE(writer->open(temp / "journal/", {})) << writer->error();
    auto worker = std::make_unique<operations::ResolvedApplyWorker>(list, undo);
    worker->setJournal(std::move(writer));
    run(std::move(worker));
    EXPECT_EQ(reports(),
              (std::vector<std::string>{"No changes were made", "Unallowed characters"}));
    EXPECT_TRUE(journal::listBatches(temp / "journal/").empty());
}

} // namespace
