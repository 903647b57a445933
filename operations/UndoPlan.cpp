#include "operations/UndoPlan.h"

#include <optional>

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

} // namespace

UndoPlan planUndo(const journal::Batch& batch, const HoldsFile& holds) {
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
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const journal::PlanEntry& entry = entries[index];
            Place& place = places[index];
            const DiskPlace disk = findOnDisk(entry, place, holds);
            // A disk place behind the journal's is no move of this batch: the reverse moves
            // find the file missing and leave it.
            if (!disk.where || *disk.where < place.where)
                continue;
            for (const Where where : disk.extra)
                plan.extraLinks.push_back(
                    {index, nameAt(entry, place, where), nameAt(entry, place, *disk.where)});
            if (*disk.where > place.where) {
                plan.moves.push_back(
                    {index, nameAt(entry, place, place.where), nameAt(entry, place, *disk.where)});
                place.where = *disk.where;
            }
        }
    }
    plan.current.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index)
        plan.current.push_back(nameAt(entries[index], places[index], places[index].where));
    return plan;
}

} // namespace morwick::operations
