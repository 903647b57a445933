#include "operations/RenamePlan.h"

#include "operations/InRanges.h"
#include "operations/TempName.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace morwick::operations {

namespace {

constexpr std::size_t None = SIZE_MAX;
// A cycle whose file finds no free temporary name in this many tries stays where it is.
constexpr int TemporaryTries = 1000;

enum State : std::uint8_t { Unknown, OnWalk, Ok, Fails, Emitted };

// One key per name of a folder: the name, a NUL byte (which no name holds) and the folder's
// number, short enough for most names to stay within the string's own room.
std::string key(std::uint32_t folder, const std::string& name) {
    std::string result;
    result.reserve(name.size() + 1 + sizeof folder);
    result += name;
    result += '\0';
    result.append(reinterpret_cast<const char*>(&folder), sizeof folder);
    return result;
}

// A name of a folder, its bytes seen in an entry's own string (no copy for each look-up).
struct NameKey {
    std::string_view name;
    std::uint32_t folder = 0;
    bool operator==(const NameKey&) const = default;
};

struct NameKeyHash {
    std::size_t operator()(const NameKey& key) const {
        return std::hash<std::string_view>()(key.name) ^ (key.folder * 0x9E3779B97F4A7C15ULL);
    }
};

// Who holds a name of the batch as its old name, and how many want it as their new one.
struct NameUse {
    std::size_t holder = None;
    int wanted = 0;
};

// The entries a planner sees: all of the batch, or those of one folder.
class Entries {
public:
    explicit Entries(const std::vector<PlanEntry>& all) : m_all(all) {}
    Entries(const std::vector<PlanEntry>& all, const std::vector<std::size_t>& subset)
        : m_all(all), m_subset(&subset) {}
    std::size_t size() const { return m_subset ? m_subset->size() : m_all.size(); }
    const PlanEntry& operator[](std::size_t i) const {
        return m_subset ? m_all[(*m_subset)[i]] : m_all[i];
    }
    // The batch's index of the planner's entry i.
    std::size_t batchIndex(std::size_t i) const { return m_subset ? (*m_subset)[i] : i; }

private:
    const std::vector<PlanEntry>& m_all;
    const std::vector<std::size_t>* m_subset = nullptr;
};

class Planner {
public:
    Planner(const Entries& entries, const NameTakenTest& taken, FreeEnds freeEnds)
        : m_entries(entries), m_taken(taken), m_freeEnds(freeEnds),
          m_successor(entries.size(), None), m_conflict(entries.size(), 0),
          m_state(entries.size(), Unknown) {}

    RenamePlan plan();

private:
    // The number of the entry's folder, the same for every entry of it.
    std::uint32_t folderOf(const PlanEntry& entry);
    void linkEntries();
    bool conflicts(std::size_t entry);
    void resolve(std::size_t start);
    void emitCaseOnly();
    void emitComponent(std::size_t start, const std::vector<std::size_t>& predecessor);
    std::string freeTemporary(std::size_t entry);

    const Entries& m_entries;
    const NameTakenTest& m_taken;
    FreeEnds m_freeEnds;
    std::unordered_map<NameKey, NameUse, NameKeyHash> m_names;
    std::unordered_set<std::string> m_temporaries;
    std::unordered_map<std::string, std::uint32_t> m_folders;
    const std::string* m_lastFolder = nullptr;
    std::uint32_t m_lastFolderNumber = 0;
    std::vector<std::uint32_t> m_folderOfEntry;
    std::vector<std::size_t> m_successor; // the entry holding the new name
    std::vector<std::uint8_t> m_conflict; // a reason of its own to fail, but a taken target
    std::vector<std::uint8_t> m_state;
    std::vector<std::size_t> m_walk;
    RenamePlan m_plan;
};

std::uint32_t Planner::folderOf(const PlanEntry& entry) {
    // Consecutive entries mostly share their folder.
    if (m_lastFolder && *m_lastFolder == entry.folder)
        return m_lastFolderNumber;
    const auto [found, fresh] =
        m_folders.emplace(entry.folder, static_cast<std::uint32_t>(m_folders.size()));
    m_lastFolder = &found->first;
    m_lastFolderNumber = found->second;
    return m_lastFolderNumber;
}

void Planner::linkEntries() {
    const std::size_t count = m_entries.size();
    m_names.reserve(2 * count);
    m_folderOfEntry.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const PlanEntry& entry = m_entries[i];
        m_folderOfEntry[i] = folderOf(entry);
        NameUse& old = m_names[{entry.oldName, m_folderOfEntry[i]}];
        // Two entries of one file: neither can tell where the file goes.
        if (old.holder != None) {
            m_conflict[i] = 1;
            m_conflict[old.holder] = 1;
        } else {
            old.holder = i;
        }
        ++m_names[{entry.newName, m_folderOfEntry[i]}].wanted;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const PlanEntry& entry = m_entries[i];
        const NameUse& target = m_names.find({entry.newName, m_folderOfEntry[i]})->second;
        if (target.wanted > 1)
            m_conflict[i] = 1;
        if (target.holder == None || entry.caseOnly)
            continue;
        m_successor[i] = target.holder;
        if (m_entries[target.holder].caseOnly)
            m_conflict[i] = 1;
    }
}

bool Planner::conflicts(std::size_t entry) {
    if (m_conflict[entry])
        return true;
    const PlanEntry& planned = m_entries[entry];
    return m_successor[entry] == None && !planned.caseOnly && m_freeEnds == FreeEnds::Tested &&
           m_taken(planned.folder, planned.newName);
}

// Follows the successors from start to the end of its chain, a known entry or a cycle, then
// settles every entry walked from the end back.
void Planner::resolve(std::size_t start) {
    m_walk.clear();
    std::size_t current = start;
    std::size_t next = None;
    for (;;) {
        m_state[current] = OnWalk;
        m_walk.push_back(current);
        next = m_successor[current];
        if (next == None || m_state[next] != Unknown)
            break;
        current = next;
    }
    std::size_t settled = m_walk.size(); // the walk's entries from here on are settled
    if (next == None) {
        --settled;
        m_state[m_walk[settled]] = conflicts(m_walk[settled]) ? Fails : Ok;
    } else if (m_state[next] == OnWalk) {
        std::size_t first = settled;
        bool fails = false;
        do {
            --first;
            fails = fails || m_conflict[m_walk[first]];
        } while (m_walk[first] != next);
        for (std::size_t i = first; i < settled; ++i)
            m_state[m_walk[i]] = fails ? Fails : Ok;
        settled = first;
    }
    while (settled > 0) {
        const std::size_t entry = m_walk[--settled];
        m_state[entry] = m_conflict[entry] ? std::uint8_t{Fails} : m_state[m_successor[entry]];
    }
}

void Planner::emitCaseOnly() {
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].caseOnly && m_state[i] == Ok)
            m_plan.moves.push_back({i, MoveKind::CaseOnly, {}, true});
}

std::string Planner::freeTemporary(std::size_t index) {
    const PlanEntry& entry = m_entries[index];
    for (int attempt = 0; attempt < TemporaryTries; ++attempt) {
        std::string name = tempName(entry.oldName);
        std::string nameKey = key(m_folderOfEntry[index], name);
        if (m_names.count({name, m_folderOfEntry[index]}) || m_temporaries.count(nameKey) ||
            m_taken(entry.folder, name))
            continue;
        m_temporaries.insert(std::move(nameKey));
        return name;
    }
    return {};
}

// A chain from its free end back to its first entry; a cycle from start through its temporary
// name, round, and out of the temporary name.
void Planner::emitComponent(std::size_t start, const std::vector<std::size_t>& predecessor) {
    std::size_t end = start;
    while (m_successor[end] != None && m_successor[end] != start)
        end = m_successor[end];
    const std::size_t first = m_plan.moves.size();
    if (m_successor[end] == None) {
        for (std::size_t entry = end; entry != None; entry = predecessor[entry])
            m_plan.moves.push_back({entry, MoveKind::Direct, {}, false});
    } else {
        std::string temporary = freeTemporary(start);
        if (temporary.empty()) {
            for (std::size_t entry = predecessor[start];; entry = predecessor[entry]) {
                m_state[entry] = Fails;
                if (entry == start)
                    return;
            }
        }
        m_plan.moves.push_back({start, MoveKind::ToTemporary, temporary, false});
        for (std::size_t entry = predecessor[start]; entry != start; entry = predecessor[entry])
            m_plan.moves.push_back({entry, MoveKind::Direct, {}, false});
        m_plan.moves.push_back({start, MoveKind::FromTemporary, std::move(temporary), false});
    }
    m_plan.moves.back().endsComponent = true;
    for (std::size_t i = first; i < m_plan.moves.size(); ++i)
        m_state[m_plan.moves[i].entry] = Emitted;
}

RenamePlan Planner::plan() {
    linkEntries();
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i)
        if (m_state[i] == Unknown)
            resolve(i);
    // Among the entries that go, each is held up by at most one other.
    std::vector<std::size_t> predecessor(count, None);
    for (std::size_t i = 0; i < count; ++i)
        if (m_state[i] == Ok && m_successor[i] != None)
            predecessor[m_successor[i]] = i;
    emitCaseOnly();
    for (std::size_t i = 0; i < count; ++i)
        if (m_state[i] == Ok && !m_entries[i].caseOnly)
            emitComponent(i, predecessor);
    for (std::size_t i = 0; i < count; ++i)
        if (m_state[i] == Fails)
            m_plan.taken.push_back(i);
    for (PlannedMove& move : m_plan.moves)
        move.entry = m_entries.batchIndex(move.entry);
    for (std::size_t& entry : m_plan.taken)
        entry = m_entries.batchIndex(entry);
    return std::move(m_plan);
}

// The batch's entries by folder, each folder's in input order, the folders in the order of their
// first entry.
std::vector<std::vector<std::size_t>> byFolder(const std::vector<PlanEntry>& entries) {
    std::vector<std::vector<std::size_t>> folders;
    std::unordered_map<std::string_view, std::size_t> numbers;
    const std::string* last = nullptr;
    std::size_t lastNumber = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& folder = entries[i].folder;
        // Consecutive entries mostly share their folder.
        if (!last || *last != folder) {
            const auto [found, fresh] = numbers.try_emplace(folder, folders.size());
            if (fresh)
                folders.emplace_back();
            last = &folder;
            lastNumber = found->second;
        }
        folders[lastNumber].push_back(i);
    }
    return folders;
}

// The folders' plans as the whole batch's planner orders them: case-only changes first, then the
// components by their first entry, the entries that fail in input order.
RenamePlan merged(std::vector<RenamePlan>& plans, std::size_t count) {
    constexpr std::uint32_t NoComponent = UINT32_MAX;
    struct Start {
        std::uint32_t plan = NoComponent;
        std::uint32_t move = 0;
    };
    std::vector<Start> componentAt(count);
    std::vector<std::uint8_t> fails(count, 0);
    std::size_t moveCount = 0;
    std::size_t takenCount = 0;
    for (std::size_t p = 0; p < plans.size(); ++p) {
        std::vector<PlannedMove>& moves = plans[p].moves;
        moveCount += moves.size();
        takenCount += plans[p].taken.size();
        for (const std::size_t entry : plans[p].taken)
            fails[entry] = 1;
        // A component's first entry is its lowest.
        std::size_t first = 0;
        std::size_t lowest = None;
        for (std::size_t m = 0; m < moves.size(); ++m) {
            lowest = std::min(lowest, moves[m].entry);
            if (!moves[m].endsComponent)
                continue;
            componentAt[lowest] = {static_cast<std::uint32_t>(p),
                                   static_cast<std::uint32_t>(first)};
            first = m + 1;
            lowest = None;
        }
    }
    RenamePlan plan;
    plan.moves.reserve(moveCount);
    plan.taken.reserve(takenCount);
    for (const bool caseOnly : {true, false}) {
        for (std::size_t i = 0; i < count; ++i) {
            const Start start = componentAt[i];
            if (start.plan == NoComponent)
                continue;
            std::vector<PlannedMove>& moves = plans[start.plan].moves;
            if ((moves[start.move].kind == MoveKind::CaseOnly) != caseOnly)
                continue;
            for (std::size_t m = start.move;; ++m) {
                plan.moves.push_back(std::move(moves[m]));
                if (plan.moves.back().endsComponent)
                    break;
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        if (fails[i])
            plan.taken.push_back(i);
    return plan;
}

} // namespace

RenamePlan planRenames(const std::vector<PlanEntry>& entries, const NameTakenTest& taken,
                       FreeEnds freeEnds) {
    if (threadsFor(entries.size()) < 2)
        return Planner(Entries(entries), taken, freeEnds).plan();
    // Chains and cycles never leave a folder: each folder is planned on its own.
    const std::vector<std::vector<std::size_t>> folders = byFolder(entries);
    if (folders.size() < 2)
        return Planner(Entries(entries), taken, freeEnds).plan();
    std::mutex asking;
    const NameTakenTest lockedTaken = [&](const std::string& folder, const std::string& name) {
        const std::lock_guard<std::mutex> lock(asking);
        return taken(folder, name);
    };
    std::vector<RenamePlan> plans(folders.size());
    std::atomic<std::size_t> next{0};
    // Each range's thread takes folders as they come; the ranges only set the threads' number.
    inRanges(entries.size(), [&](std::size_t, std::size_t, std::size_t) {
        for (std::size_t f = next++; f < folders.size(); f = next++)
            plans[f] = Planner(Entries(entries, folders[f]), lockedTaken, freeEnds).plan();
    });
    return merged(plans, entries.size());
}

} // namespace morwick::operations
