#include "operations/CheckPlan.h"

#include "filelist/ReportDetail.h"
#include "operations/Reports.h"

#include <cerrno>

namespace morwick::operations {

void CheckPlan::reserve(std::size_t count) {
    m_items.reserve(count);
    m_byOldName.reserve(count);
    m_byNewName.reserve(count);
}

std::string CheckPlan::key(std::uint32_t folder, std::string_view name) {
    std::string bytes;
    bytes.reserve(sizeof folder + name.size());
    for (std::size_t i = 0; i < sizeof folder; ++i)
        bytes += static_cast<char>((folder >> (8 * i)) & 0xFF);
    bytes += name;
    return bytes;
}

bool CheckPlan::toBeRenamed(const Item& item) const {
    return item.fact == CheckFact::TargetFree || item.fact == CheckFact::TargetFile ||
           item.fact == CheckFact::TargetOther;
}

bool CheckPlan::free(const Item& item) const {
    if (item.partner >= 0)
        return false;
    return item.fact == CheckFact::TargetFree ||
           (item.fact == CheckFact::TargetFile && item.occupant >= 0);
}

void CheckPlan::add(CheckFact fact, std::int32_t error, std::uint32_t folder,
                    std::string_view oldName, std::string_view newName) {
    const int index = count();
    Item item;
    item.fact = fact;
    item.error = error;
    if (toBeRenamed(item)) {
        m_byOldName.try_emplace(key(folder, oldName), index);
        const auto [found, inserted] = m_byNewName.try_emplace(key(folder, newName), index);
        item.newKey = &found->first; // a node's key stays where it is
        if (!inserted) {
            const int first = found->second;
            item.partner = first;
            if (m_items[static_cast<std::size_t>(first)].partner < 0)
                m_items[static_cast<std::size_t>(first)].partner = index;
        }
    }
    m_items.push_back(item);
}

void CheckPlan::resolve() {
    // Only a file that is there can be in the way; where the look-up found nothing, the entry
    // listing that name has lost its file, and the name is free.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (item.fact != CheckFact::TargetFile)
            continue;
        const auto found = m_byOldName.find(*item.newKey);
        if (found != m_byOldName.end() && found->second != static_cast<int>(i))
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
        if (!toBeRenamed(item) || !free(item)) {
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
