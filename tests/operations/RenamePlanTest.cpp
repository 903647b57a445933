#include "operations/RenamePlan.h"

#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace morwick::operations;

namespace {

// A folder in memory: name to what the file holds. Done move by move, a plan must never aim at
// a name that is taken at that moment.
using Folder = std::map<std::string, std::string>;

struct Planned {
    RenamePlan plan;
    Folder after;
    int temporaries = 0;
    std::string fault; // the first move that would replace a file or lose its source
};

Planned carryOut(const std::vector<PlanEntry>& entries, Folder folder) {
    Planned result;
    result.plan = planRenames(entries, [&](const std::string& where, const std::string& name) {
        EXPECT_EQ(where, "/f/");
        return folder.count(name) > 0;
    });
    for (const PlannedMove& move : result.plan.moves) {
        const PlanEntry& entry = entries[move.entry];
        std::string from = entry.oldName, to = entry.newName;
        if (move.kind == MoveKind::ToTemporary) {
            to = move.temporary;
            ++result.temporaries;
        } else if (move.kind == MoveKind::FromTemporary) {
            from = move.temporary;
        }
        const bool caseOnly = move.kind == MoveKind::CaseOnly;
        if (!folder.count(from) || (folder.count(to) && !caseOnly)) {
            if (result.fault.empty())
                result.fault.append(from).append(" -> ").append(to);
            continue;
        }
        const std::string bytes = folder[from];
        folder.erase(from);
        folder[to] = bytes;
    }
    result.after = folder;
    return result;
}

struct PlanCase {
    const char* title;
    std::vector<std::string> outside; // files there that are not in the batch
    std::vector<std::pair<std::string, std::string>> entries; // old name, new name
    Folder after;                   // name: the old name of the file under it
    std::vector<std::size_t> taken; // the entries that fail
    int temporaries;
};

const PlanCase PlanCases[] = {
    {"swap", {}, {{"a", "b"}, {"b", "a"}}, {{"a", "b"}, {"b", "a"}}, {}, 1},
    {"three-cycle",
     {},
     {{"a", "b"}, {"b", "c"}, {"c", "a"}},
     {{"b", "a"}, {"c", "b"}, {"a", "c"}},
     {},
     1},
    {"chain in list order",
     {},
     {{"a", "b"}, {"b", "c"}, {"c", "d"}},
     {{"b", "a"}, {"c", "b"}, {"d", "c"}},
     {},
     0},
    {"chain in reverse list order",
     {},
     {{"c", "d"}, {"b", "c"}, {"a", "b"}},
     {{"b", "a"}, {"c", "b"}, {"d", "c"}},
     {},
     0},
    {"chain into a taken name blocks only itself",
     {"d", "x"},
     {{"a", "b"}, {"b", "c"}, {"c", "d"}, {"x1", "y"}},
     {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}, {"x", "x"}, {"y", "x1"}},
     {0, 1, 2},
     0},
    {"two entries to one name fail, and the one waiting on them",
     {},
     {{"a", "n"}, {"b", "n"}, {"c", "a"}, {"d", "e"}},
     {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"e", "d"}},
     {0, 1, 2},
     0},
    {"a cycle fed by another entry fails whole",
     {},
     {{"a", "b"}, {"b", "a"}, {"c", "a"}},
     {{"a", "a"}, {"b", "b"}, {"c", "c"}},
     {0, 1, 2},
     0},
    {"mixed: swap, chain, cycle, conflict",
     {"t"},
     {{"p", "q"},
      {"c1", "c2"},
      {"q", "p"},
      {"c2", "c3"},
      {"u", "t"},
      {"x", "y"},
      {"y", "z"},
      {"z", "x"},
      {"c3", "c4"}},
     {{"p", "q"},
      {"q", "p"},
      {"c2", "c1"},
      {"c3", "c2"},
      {"c4", "c3"},
      {"u", "u"},
      {"t", "t"},
      {"x", "z"},
      {"y", "x"},
      {"z", "y"}},
     {4},
     2},
};

class RenamePlanTable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(RenamePlanTable, EndsWithEveryFreeNameTaken) {
    const PlanCase& c = GetParam();
    Folder folder;
    for (const auto& name : c.outside)
        folder[name] = name;
    std::vector<PlanEntry> entries;
    for (const auto& [oldName, newName] : c.entries) {
        folder[oldName] = oldName;
        entries.push_back({static_cast<int>(entries.size()), "/f/", oldName, newName, false});
    }
    const Planned planned = carryOut(entries, folder);
    EXPECT_EQ(planned.fault, "");
    EXPECT_EQ(planned.after, c.after);
    EXPECT_EQ(planned.plan.taken, c.taken);
    EXPECT_EQ(planned.temporaries, c.temporaries);
    // Each entry's last move ends a component, and every planned entry appears.
    std::set<std::size_t> seen;
    for (const PlannedMove& move : planned.plan.moves)
        seen.insert(move.entry);
    EXPECT_EQ(seen.size() + c.taken.size(), c.entries.size());
    if (!planned.plan.moves.empty()) {
        EXPECT_TRUE(planned.plan.moves.back().endsComponent);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenamePlanTable, ::testing::ValuesIn(PlanCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.title; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

std::vector<PlanEntry> cycle(int length) {
    std::vector<PlanEntry> entries;
    for (int i = 0; i < length; ++i)
        entries.push_back(
            {i, "/f/", "n" + std::to_string(i), "n" + std::to_string((i + 1) % length), false});
    return entries;
}

TEST(RenamePlan, HundredCycleTurnsThroughOneTemporaryName) {
    const std::vector<PlanEntry> entries = cycle(100);
    Folder folder;
    for (const auto& entry : entries)
        folder[entry.oldName] = entry.oldName;
    const Planned planned = carryOut(entries, folder);
    EXPECT_EQ(planned.fault, "");
    EXPECT_EQ(planned.temporaries, 1);
    ASSERT_EQ(planned.plan.moves.size(), 101u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(planned.after.at("n" + std::to_string((i + 1) % 100)), "n" + std::to_string(i));
    // One component: only its last move ends it.
    for (std::size_t i = 0; i + 1 < planned.plan.moves.size(); ++i)
        EXPECT_FALSE(planned.plan.moves[i].endsComponent);
}

TEST(RenamePlan, TemporaryNameIsFreeOnDiskAndInTheBatch) {
    std::vector<PlanEntry> entries = cycle(2);
    int asked = 0;
    const RenamePlan plan = planRenames(entries, [&](const std::string&, const std::string& name) {
        // The first temporary name asked for is taken on disk.
        return name.find(".Temp By Morwick ") != std::string::npos && ++asked == 1;
    });
    ASSERT_EQ(plan.moves.size(), 3u);
    EXPECT_EQ(asked, 2);
    const std::string& temporary = plan.moves.front().temporary;
    EXPECT_EQ(temporary.rfind("n0.Temp By Morwick ", 0), 0u);
    EXPECT_EQ(temporary.size(), std::string("n0.Temp By Morwick 12345").size());
    EXPECT_EQ(plan.moves.back().temporary, temporary);
}

TEST(RenamePlan, FoldersKeepTheirNamesApart) {
    // The same names in two folders: two swaps, neither held up by the other.
    std::vector<PlanEntry> entries = {{0, "/f/", "a", "b", false},
                                      {1, "/g/", "b", "a", false},
                                      {2, "/g/", "a", "b", false},
                                      {3, "/f/", "b", "a", false}};
    const RenamePlan plan =
        planRenames(entries, [](const std::string&, const std::string&) { return false; });
    EXPECT_TRUE(plan.taken.empty());
    ASSERT_EQ(plan.moves.size(), 6u);
    EXPECT_EQ(plan.moves[2].kind, MoveKind::FromTemporary);
    EXPECT_TRUE(plan.moves[2].endsComponent);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(entries[plan.moves[i].entry].folder, entries[plan.moves[0].entry].folder);
}

TEST(RenamePlan, CaseOnlyChangeComesFirstAndHoldsItsName) {
    std::vector<PlanEntry> entries = {
        {0, "/f/", "b", "a", false}, {1, "/f/", "a", "A", true}, {2, "/f/", "c", "d", false}};
    const RenamePlan plan =
        planRenames(entries, [](const std::string&, const std::string&) { return false; });
    EXPECT_EQ(plan.taken, std::vector<std::size_t>{0});
    ASSERT_EQ(plan.moves.size(), 2u);
    EXPECT_EQ(plan.moves[0].entry, 1u);
    EXPECT_EQ(plan.moves[0].kind, MoveKind::CaseOnly);
    EXPECT_EQ(plan.moves[1].entry, 2u);
}

// Free ends left to the rename: a chain into a taken name is planned from its free end all the
// same (the rename will refuse it), and only the cycle's temporary name is asked about.
TEST(RenamePlan, FreeEndsLeftToTheRenameAreNotAskedAbout) {
    std::vector<PlanEntry> entries = {{0, "/f/", "a", "b", false},
                                      {1, "/f/", "b", "taken", false},
                                      {2, "/f/", "p", "q", false},
                                      {3, "/f/", "q", "p", false}};
    std::vector<std::string> asked;
    const RenamePlan plan = planRenames(
        entries,
        [&](const std::string&, const std::string& name) {
            asked.push_back(name);
            return name == "taken";
        },
        FreeEnds::LeftToTheRename);
    EXPECT_TRUE(plan.taken.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("p.Temp By Morwick ", 0), 0u) << asked[0];
    std::vector<std::size_t> order;
    for (const PlannedMove& move : plan.moves)
        order.push_back(move.entry);
    EXPECT_EQ(order, (std::vector<std::size_t>{1, 0, 2, 3, 2}));
    EXPECT_TRUE(plan.moves[1].endsComponent);
}

TEST(RenamePlan, LongChainIsLinear) {
    // A chain of 100,000 in reverse order asks the disk once, for its free end.
    std::vector<PlanEntry> entries;
    const int length = 100000;
    for (int i = 0; i < length; ++i)
        entries.push_back({i, "/f/", "n" + std::to_string(i), "n" + std::to_string(i + 1), false});
    int asked = 0;
    const RenamePlan plan = planRenames(entries, [&](const std::string&, const std::string& name) {
        ++asked;
        EXPECT_EQ(name, "n" + std::to_string(length));
        return false;
    });
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(plan.moves.size(), static_cast<std::size_t>(length));
    EXPECT_EQ(plan.moves.front().entry, static_cast<std::size_t>(length - 1));
    EXPECT_EQ(plan.moves.back().entry, 0u);
}

} // namespace

// Enough entries over enough folders for the folders to be planned side by side, listed slot by
// slot so that every folder's entries are spread over the whole batch: the plan must still come
// in the batch's order. Each folder holds a chain (b to c, a to b), a swap (x and y), a case-only
// change and two entries that want one name; c is taken in every third folder.
TEST(RenamePlan, ManyFoldersComeInTheBatchOrder) {
    const std::size_t folders = 1500;
    const std::vector<std::pair<std::string, std::string>> slots = {
        {"b", "c"}, {"a", "b"}, {"x", "y"}, {"y", "x"}, {"m", "M"}, {"p", "q"}, {"r", "q"}};
    const auto at = [&](std::size_t slot, std::size_t folder) { return slot * folders + folder; };
    const auto folderName = [](std::size_t folder) { return "/d" + std::to_string(folder) + "/"; };
    std::vector<PlanEntry> entries;
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        for (std::size_t folder = 0; folder < folders; ++folder)
            entries.push_back({static_cast<int>(entries.size()), folderName(folder),
                               slots[slot].first, slots[slot].second, slot == 4});
    int asked = 0; // counted without a lock of its own: the planner asks one call at a time
    const RenamePlan plan =
        planRenames(entries, [&](const std::string& where, const std::string& name) {
            ++asked;
            const bool cTaken = where.size() > 2 && std::stoul(where.substr(2)) % 3 == 0;
            return name == "c" && cTaken;
        });

    struct Expected {
        std::size_t entry;
        MoveKind kind;
        bool ends;
    };
    std::vector<Expected> expected;
    for (std::size_t folder = 0; folder < folders; ++folder)
        expected.push_back({at(4, folder), MoveKind::CaseOnly, true});
    for (std::size_t folder = 0; folder < folders; ++folder) {
        if (folder % 3 == 0)
            continue;
        expected.push_back({at(0, folder), MoveKind::Direct, false});
        expected.push_back({at(1, folder), MoveKind::Direct, true});
    }
    for (std::size_t folder = 0; folder < folders; ++folder) {
        expected.push_back({at(2, folder), MoveKind::ToTemporary, false});
        expected.push_back({at(3, folder), MoveKind::Direct, false});
        expected.push_back({at(2, folder), MoveKind::FromTemporary, true});
    }
    ASSERT_EQ(plan.moves.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PlannedMove& move = plan.moves[i];
        ASSERT_EQ(move.entry, expected[i].entry) << "move " << i;
        ASSERT_EQ(move.kind, expected[i].kind) << "move " << i;
        ASSERT_EQ(move.endsComponent, expected[i].ends) << "move " << i;
        if (move.kind == MoveKind::ToTemporary) {
            EXPECT_EQ(move.temporary.rfind('x', 0), 0u) << move.temporary;
            EXPECT_EQ(plan.moves[i + 2].temporary, move.temporary);
        }
    }
    std::vector<std::size_t> taken;
    for (const std::size_t slot : {0, 1})
        for (std::size_t folder = 0; folder < folders; folder += 3)
            taken.push_back(at(slot, folder));
    for (const std::size_t slot : {5, 6})
        for (std::size_t folder = 0; folder < folders; ++folder)
            taken.push_back(at(slot, folder));
    EXPECT_EQ(plan.taken, taken);
    // The free end c of each chain and the temporary name of each swap.
    EXPECT_EQ(asked, static_cast<int>(2 * folders));
}
