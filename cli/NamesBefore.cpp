#include "cli/NamesBefore.h"

#include "cli/ListRecords.h"
#include "filelist/FileList.h"

namespace morwick::cli {

void NamesBefore::remember(const filelist::FileList& list) {
    m_names.reserve(static_cast<std::size_t>(list.count()));
    forEachEntry(list, [this](const filelist::FileEntry& entry) {
        if (entry.id != filelist::NoEntry && !m_names.contains(entry.id))
            m_names.emplace(entry.id, entry.originalName);
    });
}

const Text& NamesBefore::of(const filelist::FileEntry& entry) const {
    const auto found = m_names.find(entry.id);
    return found != m_names.end() ? found->second : entry.originalName;
}

} // namespace morwick::cli
