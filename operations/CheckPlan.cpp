#include "operations/CheckPlan.h"

#include "filelist/ReportDetail.h"
#include "operations/InRanges.h"
#include "operations/Reports.h"

#include <cerrno>
#include <system_error>
#include <thread>

namespace morwick::operations {

bool CheckPlan::toBeRenamed(CheckFact fact) {
    return fact == CheckFact::TargetFree || fact == CheckFact::TargetFile ||
           fact == CheckFact::TargetOther;
}

bool CheckPlan::free(const Item& item) const {
    if (item.partner >= 0)
        return false;
    return item.fact == CheckFact::TargetFree ||
           (item.fact == CheckFact::TargetFile && item.occupant >= 0);
}

void CheckPlan::build(const std::vector<Entry>& entries) {
    m_items.assign(entries.size(), Item());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        m_items[i].fact = entries[i].fact;
        m_items[i].error = entries[i].error;
    }
    const std::size_t shards = threadsFor(entries.size());
    m_shards.assign(shards, Shard());
    // Each shard on a thread of its own: an entry and all that share a name with it are in
    // one shard, so no two threads touch one item.
    std::vector<std::thread> helpers;
    std::size_t next = 1;
    try {
        for (; next < shards; ++next)
            helpers.emplace_back([this, &entries, next] { index(entries, next); });
    } catch (const std::system_error&) {
    }
    index(entries, 0);
    for (; next < shards; ++next)
        index(entries, next);
    for (std::thread& helper : helpers)
        helper.join();
}

void CheckPlan::index(const std::vector<Entry>& entries, std::size_t shard) {
    Shard& names = m_shards[shard];
    const std::size_t shards = m_shards.size();
    names.byOldName.reserve(entries.size() / shards + 1);
    names.byNewName.reserve(entries.size() / shards + 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (!toBeRenamed(entry.fact) || entry.folder % shards != shard)
            continue;
        const int at = static_cast<int>(i);
        Item& item = m_items[i];
        item.newKey = {entry.folder, entry.newName};
        names.byOldName.try_emplace({entry.folder, entry.oldName}, at);
        const auto [found, inserted] = names.byNewName.try_emplace(item.newKey, at);
        if (!inserted) {
            const int first = found->second;
            item.partner = first;
            if (m_items[static_cast<std::size_t>(first)].partner < 0)
                m_items[static_cast<std::size_t>(first)].partner = at;
        }
    }
}

void CheckPlan::resolve() {
    // Only a file that is there can be in the way; where the look-up found nothing, the entry
    // listing that name has lost its file, and the name is free.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (item.fact != CheckFact::TargetFile)
            continue;
        const NameIndex& byOldName = m_shards[item.newKey.folder % m_shards.size()].byOldName;
        const auto found = byOldName.find(item.newKey);
        if (found != byOldName.end() && found->second != static_cast<int>(i))
            item.occupant = found->second;
    }
    for (int i = 0; i < count(); ++i)
        resolveMove(i);
    // The plain apply, down the list: a name in the way is free once its entry was renamed.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        item.renamedInOrder =
            free(item) && (item.occupant < 0 ||
                           (static_cast<std::size_t>(item.occupant) < i &&
                            m_items[static_cast<std::size_t>(item.occupant)].renamedInOrder));
    }
}

// Follows the entries in the way one after the other. Each entry is in the way of at most one
// other (two with one new name are not free), so a walk is a chain or a cycle, and each entry
// is walked once.
void CheckPlan::resolveMove(int index) {
    m_path.clear();
    Move result = Move::Stays;
    for (int at = index;;) {
        Item& item = m_items[static_cast<std::size_t>(at)];
        if (item.move == Move::Visiting) {
            result = Move::Moves; // a cycle: the resolved apply frees one name through another
            break;
        }
        if (item.move != Move::Unknown) {
            result = item.move;
            break;
        }
        item.move = Move::Visiting;
        m_path.push_back(at);
        if (!toBeRenamed(item.fact) || !free(item)) {
            result = Move::Stays;
            break;
        }
        if (item.occupant < 0) {
            result = Move::Moves;
            break;
        }
        at = item.occupant;
    }
    for (const int at : m_path)
        m_items[static_cast<std::size_t>(at)].move = result;
}

CheckPlan::Outcome CheckPlan::outcome(int index) const {
    using filelist::StateImage;
    if (index < 0 || index >= count())
        return {};
    const Item& item = m_items[static_cast<std::size_t>(index)];
    switch (item.fact) {
    case CheckFact::Unallowed:
        return {reports::UnallowedCharacters, StateImage::Failed, 0};
    case CheckFact::Unchanged:
        return {reports::NoChangesMade, StateImage::Unchanged, 0};
    case CheckFact::TooLong:
        return {reports::NameTooLong, StateImage::Failed, ENAMETOOLONG};
    case CheckFact::FolderError:
    case CheckFact::TargetOther:
        return {reports::ErrorWhileRenaming, StateImage::Failed, item.error};
    case CheckFact::TargetFile:
        if (item.occupant < 0)
            return {reports::FileAlreadyExists, StateImage::Failed, 0};
        break;
    case CheckFact::TargetFree:
        break;
    }
    if (item.partner >= 0)
        return {reports::SameNewName, StateImage::Failed, filelist::rowDetail(item.partner + 1)};
    if (item.renamedInOrder)
        return {reports::WillBeRenamed, StateImage::Done, 0};
    if (item.move == Move::Moves)
        return {reports::NeedsResolvedApply, StateImage::Failed, 0};
    return {reports::FileAlreadyExists, StateImage::Failed, 0};
}

} // namespace morwick::operations
