#include "operations/UndoPlan.h"

#include "operations/InRanges.h"
#include "operations/TempName.h"

#include <optional>
#include <unordered_map>

namespace morwick::operations {

namespace {

// Along a file's way: its old name, a temporary name, its new name.
enum class Where { Old, Temporary, New };

// Names are not copied while the journal is replayed: they point into the batch (or into the
// temporary names found on the disk), which outlive the replay.
struct Place {
    Where where = Where::Old;
    // The last temporary name recorded, also once the file left it; none before.
    const std::string* temporary = nullptr;

    const std::string& temporaryName() const {
        static const std::string none;
        return temporary != nullptr ? *temporary : none;
    }
};

const std::string& nameAt(const journal::PlanEntry& entry, const Place& place, Where where) {
    switch (where) {
    case Where::Temporary:
        return place.temporaryName();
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
        if (where == Where::Temporary && place.temporaryName().empty())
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

namespace {

// Copying names costs little: threads pay for it only from this many.
constexpr std::size_t CopiedOnThreadsFrom = 32768;

template <class Work> void inRangesFrom(std::size_t count, Work work) {
    if (count < CopiedOnThreadsFrom)
        work(std::size_t{0}, count);
    else
        inRanges(count,
                 [&](std::size_t, std::size_t first, std::size_t last) { work(first, last); });
}

// A move as the replay finds it, its names in the batch.
struct MoveNames {
    std::size_t entry = 0;
    const std::string* from = nullptr;
    const std::string* to = nullptr;
};

// lookFor gives each range of entries its look at the disk; on threads only when threaded.
UndoPlan planWith(const journal::Batch& batch, bool looks, bool threaded,
                  const std::function<DiskLook()>& lookFor) {
    UndoPlan plan;
    const std::vector<journal::PlanEntry>& entries = batch.plan;
    std::vector<Place> places(entries.size());
    std::vector<MoveNames> recorded;
    recorded.reserve(batch.outcomes.size());
    using Type = journal::Outcome::Type;
    for (const journal::Outcome& outcome : batch.outcomes) {
        if (outcome.index >= entries.size())
            continue;
        const journal::PlanEntry& entry = entries[outcome.index];
        Place& place = places[outcome.index];
        const std::string* from = &nameAt(entry, place, place.where);
        switch (outcome.type) {
        case Type::Temporary:
            recorded.push_back({outcome.index, from, &outcome.name});
            place.where = Where::Temporary;
            place.temporary = &outcome.name;
            break;
        case Type::Renamed:
            if (place.where != Where::New) {
                recorded.push_back({outcome.index, from, &entry.newName});
                place.where = Where::New;
            }
            break;
        case Type::MovedBack:
            if (place.where == Where::Temporary) {
                recorded.push_back({outcome.index, from, &entry.oldName});
                place.where = Where::Old;
            }
            break;
        case Type::Failed:
            break;
        }
    }
    std::vector<UndoMove> waysBack;
    std::vector<std::string> foundTemporaries;
    if (!batch.ended && looks) {
        // Each entry's file looked for on the disk, ranges of entries side by side.
        foundTemporaries.resize(entries.size());
        std::vector<DiskPlace> disks(entries.size());
        const auto lookAt = [&](std::size_t first, std::size_t last) {
            const DiskLook look = lookFor();
            for (std::size_t index = first; index < last; ++index) {
                const journal::PlanEntry& entry = entries[index];
                Place& place = places[index];
                // The kill may have come before the temporary name was recorded.
                if (place.temporaryName().empty() && look.findTemporary) {
                    foundTemporaries[index] = look.findTemporary(entry);
                    place.temporary = &foundTemporaries[index];
                }
                if (look.holds)
                    disks[index] = findOnDisk(entry, place, look.holds);
            }
        };
        if (threaded)
            inRanges(entries.size(), [&](std::size_t, std::size_t first, std::size_t last) {
                lookAt(first, last);
            });
        else
            lookAt(0, entries.size());
        std::vector<WayBack> ways;
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const journal::PlanEntry& entry = entries[index];
            Place& place = places[index];
            const DiskPlace& disk = disks[index];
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
        waysBack = orderWaysBack(entries, std::move(ways));
    }
    // The names copied out last, ranges of them side by side where there are many.
    plan.moves.resize(recorded.size());
    inRangesFrom(recorded.size(), [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i)
            plan.moves[i] = {recorded[i].entry, *recorded[i].from, *recorded[i].to};
    });
    for (UndoMove& move : waysBack)
        plan.moves.push_back(std::move(move));
    plan.current.resize(entries.size());
    inRangesFrom(entries.size(), [&](std::size_t first, std::size_t last) {
        for (std::size_t index = first; index < last; ++index)
            plan.current[index] = nameAt(entries[index], places[index], places[index].where);
    });
    return plan;
}

} // namespace

UndoPlan planUndo(const journal::Batch& batch, const HoldsFile& holds,
                  const FindsTemporary& findTemporary) {
    return planWith(batch, static_cast<bool>(holds), false, [&] {
        return DiskLook{holds, findTemporary};
    });
}

UndoPlan planUndoOnThreads(const journal::Batch& batch, const MakesDiskLook& makeLook) {
    return planWith(batch, static_cast<bool>(makeLook), true, makeLook);
}

} // namespace morwick::operations
