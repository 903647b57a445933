#include "cli/NamesBefore.h"

#include "filelist/FileList.h"

namespace morwick::cli {

void NamesBefore::remember(const filelist::FileList& list) {
    const int count = list.count();
    m_names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const filelist::EntryId id = list.idAt(i);
        if (id != filelist::NoEntry && !m_names.contains(id))
            m_names.emplace(id, list.originalName(i));
    }
}

const Text& NamesBefore::of(const filelist::FileEntry& entry) const {
    const auto found = m_names.find(entry.id);
    return found != m_names.end() ? found->second : entry.originalName;
}

} // namespace morwick::cli
