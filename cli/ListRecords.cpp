#include "cli/ListRecords.h"

#include "filelist/FileList.h"

namespace morwick::cli {

void forEachEntry(const filelist::FileList& list,
                  const std::function<void(const filelist::FileEntry&)>& write,
                  const EntryFilter& shown) {
    const int count = list.count();
    for (int i = 0; i < count; ++i)
        if (const std::optional<filelist::FileEntry> entry = list.entry(i))
            if (!shown || shown(*entry))
                write(*entry);
}

int stateNumber(const filelist::FileEntry& entry) {
    return static_cast<int>(entry.stateImage);
}

void OutputBuffer::spill() {
    constexpr std::size_t Piece = 1 << 16;
    if (m_text.size() < Piece)
        return;
    if (!m_failed && std::fwrite(m_text.data(), 1, m_text.size(), m_stream) != m_text.size())
        m_failed = true;
    m_text.clear();
}

bool OutputBuffer::finish() {
    if (!m_failed && !m_text.empty() &&
        std::fwrite(m_text.data(), 1, m_text.size(), m_stream) != m_text.size())
        m_failed = true;
    m_text.clear();
    if (std::fflush(m_stream) != 0 || std::ferror(m_stream))
        m_failed = true;
    return !m_failed;
}

} // namespace morwick::cli
