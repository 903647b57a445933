#include "operations/RenamePlan.h"

#include "operations/TempName.h"

#include <cstdint>
#include <functional>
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

class Planner {
public:
    Planner(const std::vector<PlanEntry>& entries, const NameTakenTest& taken, FreeEnds freeEnds)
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

    const std::vector<PlanEntry>& m_entries;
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
    return std::move(m_plan);
}

} // namespace

RenamePlan planRenames(const std::vector<PlanEntry>& entries, const NameTakenTest& taken,
                       FreeEnds freeEnds) {
    return Planner(entries, taken, freeEnds).plan();
}

} // namespace morwick::operations
