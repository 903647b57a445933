#include "operations/UndoPlan.h"

#include "operations/TempName.h"

#include <optional>
#include <unordered_map>

namespace morwick::operations {

namespace {

// Along a file's way: its old name, a temporary name, its new name.
enum class Where { Old, Temporary, New };

struct Place {
    Where where = Where::Old;
    std::string temporary; // the last temporary name recorded, also once the file left it
};

const std::string& nameAt(const journal::PlanEntry& entry, const Place& place, Where where) {
    switch (where) {
    case Where::Temporary:
        return place.temporary;
    case Where::New:
        return entry.newName;
    case Where::Old:
        break;
    }
    return entry.oldName;
}

// The earliest name along the way that holds the file, and the later ones holding it too.
struct DiskPlace {
    std::optional<Where> where;
    std::vector<Where> extra;
};

DiskPlace findOnDisk(const journal::PlanEntry& entry, const Place& place, const HoldsFile& holds) {
    DiskPlace found;
    for (const Where where : {Where::Old, Where::Temporary, Where::New}) {
        if (where == Where::Temporary && place.temporary.empty())
            continue;
        if (!holds(entry, nameAt(entry, place, where)))
            continue;
        if (found.where)
            found.extra.push_back(where);
        else
            found.where = where;
    }
    return found;
}

// A file's way from where the disk has it back to where the journal leaves it.
struct WayBack {
    std::size_t entry = 0;
    std::string from; // where the file is as the undo goes
    std::string to;
    bool done = false;
};

std::string nameKey(const std::string& folder, const std::string& name) {
    std::string key = folder;
    key += '\0';
    key += name;
    return key;
}

// The ways back in an order in which each one's target is free of the batch's other files,
// as undo moves (each from the target to the source, to be reversed last to first).
std::vector<UndoMove> orderWaysBack(const std::vector<journal::PlanEntry>& entries,
                                    std::vector<WayBack> ways) {
    std::unordered_map<std::string, std::size_t> holder; // name -> way whose file holds it
    for (std::size_t i = 0; i < ways.size(); ++i)
        holder[nameKey(entries[ways[i].entry].folder, ways[i].from)] = i;
    std::vector<UndoMove> reverse; // in the order the undo makes them
    const auto move = [&](std::size_t i, const std::string& to) {
        WayBack& way = ways[i];
        const std::string& folder = entries[way.entry].folder;
        reverse.push_back({way.entry, way.from, to});
        holder.erase(nameKey(folder, way.from));
        way.from = to;
        holder[nameKey(folder, to)] = i;
    };
    for (std::size_t left = ways.size(); left > 0;) {
        bool moved = false;
        for (std::size_t i = 0; i < ways.size(); ++i) {
            WayBack& way = ways[i];
            if (way.done)
                continue;
            const auto held = holder.find(nameKey(entries[way.entry].folder, way.to));
            if (held != holder.end() && held->second != i)
                continue;
            move(i, way.to);
            way.done = true;
            --left;
            moved = true;
        }
        if (moved)
            continue;
        // Every file left waits for another's name: the one holding the name the first of them
        // waits for steps aside, so that that one goes next. (A file that stepped aside earlier
        // holds a name nobody waits for; moving it again would free nothing.)
        for (std::size_t i = 0; i < ways.size(); ++i) {
            if (ways[i].done)
                continue;
            const std::size_t holding =
                holder.at(nameKey(entries[ways[i].entry].folder, ways[i].to));
            move(holding, tempName(entries[ways[holding].entry].oldName));
            break;
        }
    }
    std::vector<UndoMove> moves;
    moves.reserve(reverse.size());
    for (auto step = reverse.rbegin(); step != reverse.rend(); ++step)
        moves.push_back({step->entry, step->to, step->from});
    return moves;
}

} // namespace

UndoPlan planUndo(const journal::Batch& batch, const HoldsFile& holds,
                  const FindsTemporary& findTemporary) {
    UndoPlan plan;
    const std::vector<journal::PlanEntry>& entries = batch.plan;
    std::vector<Place> places(entries.size());
    using Type = journal::Outcome::Type;
    for (const journal::Outcome& outcome : batch.outcomes) {
        if (outcome.index >= entries.size())
            continue;
        const journal::PlanEntry& entry = entries[outcome.index];
        Place& place = places[outcome.index];
        const std::string& from = nameAt(entry, place, place.where);
        switch (outcome.type) {
        case Type::Temporary:
            plan.moves.push_back({outcome.index, from, outcome.name});
            place.where = Where::Temporary;
            place.temporary = outcome.name;
            break;
        case Type::Renamed:
            if (place.where != Where::New) {
                plan.moves.push_back({outcome.index, from, entry.newName});
                place.where = Where::New;
            }
            break;
        case Type::MovedBack:
            if (place.where == Where::Temporary) {
                plan.moves.push_back({outcome.index, from, entry.oldName});
                place.where = Where::Old;
            }
            break;
        case Type::Failed:
            break;
        }
    }
    if (!batch.ended && holds) {
        std::vector<WayBack> ways;
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const journal::PlanEntry& entry = entries[index];
            Place& place = places[index];
            // The kill may have come before the temporary name was recorded.
            if (place.temporary.empty() && findTemporary)
                place.temporary = findTemporary(entry);
            const DiskPlace disk = findOnDisk(entry, place, holds);
            // A disk place behind the journal's is no move of this batch: the reverse moves
            // find the file missing and leave it.
            if (!disk.where || *disk.where < place.where)
                continue;
            for (const Where where : disk.extra)
                plan.extraLinks.push_back(
                    {index, nameAt(entry, place, where), nameAt(entry, place, *disk.where)});
            if (*disk.where > place.where) {
                ways.push_back(
                    {index, nameAt(entry, place, *disk.where), nameAt(entry, place, place.where)});
                place.where = *disk.where;
            }
        }
        for (UndoMove& move : orderWaysBack(entries, std::move(ways)))
            plan.moves.push_back(std::move(move));
    }
    plan.current.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index)
        plan.current.push_back(nameAt(entries[index], places[index], places[index].where));
    return plan;
}

} // namespace morwick::operations
