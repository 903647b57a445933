#include "operations/CheckPlan.h"

#include "filelist/ReportDetail.h"
#include "operations/InRanges.h"
#include "operations/Reports.h"

#include <algorithm>
#include <cerrno>
#include <functional>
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
    m_entries = &entries;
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

std::uint64_t CheckPlan::hashOf(const NameKey& key) {
    return std::hash<std::string_view>{}(key.name) ^
           (std::uint64_t{key.folder} * 0x9E3779B97F4A7C15ULL);
}

void CheckPlan::NameIndex::reserve(std::size_t count) {
    std::size_t slots = 16;
    while (slots < 2 * count)
        slots *= 2;
    m_slots.assign(slots, Slot());
    m_kept = 0;
}

void CheckPlan::NameIndex::grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(std::max<std::size_t>(16, 2 * old.size()), Slot());
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.at < 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].at >= 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

template <class KeyOf>
int CheckPlan::NameIndex::findOrKeep(const NameKey& key, std::uint64_t hash, int at,
                                     const KeyOf& keyOf) {
    // At most half full: the probes stay short.
    if (2 * (m_kept + 1) > m_slots.size())
        grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.at < 0) {
            slot = {hash, at};
            ++m_kept;
            return -1;
        }
        if (slot.hash == hash && keyOf(slot.at) == key)
            return slot.at;
    }
}

template <class KeyOf>
int CheckPlan::NameIndex::find(const NameKey& key, std::uint64_t hash, const KeyOf& keyOf) const {
    if (m_slots.empty())
        return -1;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.at < 0)
            return -1;
        if (slot.hash == hash && keyOf(slot.at) == key)
            return slot.at;
    }
}

CheckPlan::NameKey CheckPlan::oldKey(int at) const {
    const Entry& entry = (*m_entries)[static_cast<std::size_t>(at)];
    return {entry.folder, entry.oldName};
}

CheckPlan::NameKey CheckPlan::newKey(int at) const {
    const Entry& entry = (*m_entries)[static_cast<std::size_t>(at)];
    return {entry.folder, entry.newName};
}

void CheckPlan::index(const std::vector<Entry>& entries, std::size_t shard) {
    Shard& names = m_shards[shard];
    const std::size_t shards = m_shards.size();
    names.byOldName.reserve(entries.size() / shards + 1);
    names.byNewName.reserve(entries.size() / shards + 1);
    const auto oldOf = [this](int at) { return oldKey(at); };
    const auto newOf = [this](int at) { return newKey(at); };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (!toBeRenamed(entry.fact) || entry.folder % shards != shard)
            continue;
        const int at = static_cast<int>(i);
        Item& item = m_items[i];
        item.newHash = hashOf(newKey(at));
        names.byOldName.findOrKeep(oldKey(at), hashOf(oldKey(at)), at, oldOf);
        const int first = names.byNewName.findOrKeep(newKey(at), item.newHash, at, newOf);
        if (first >= 0) {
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
        const NameKey key = newKey(static_cast<int>(i));
        const NameIndex& byOldName = m_shards[key.folder % m_shards.size()].byOldName;
        const int found = byOldName.find(key, item.newHash, [this](int at) { return oldKey(at); });
        if (found >= 0 && found != static_cast<int>(i))
            item.occupant = found;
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
    // The outcomes need no names.
    m_shards = {};
    m_entries = nullptr;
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
