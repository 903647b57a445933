#include "cli/ListRecords.h"

#include "filelist/FileList.h"

#include <algorithm>

namespace morwick::cli {

void forEachEntry(const filelist::FileList& list,
                  const std::function<void(const filelist::FileEntry&)>& write,
                  const EntryFilter& shown, const std::function<void()>& betweenRuns) {
    // Long enough that the lock is taken seldom, short enough that it is never held for long.
    constexpr int Run = 256;
    const int count = list.count();
    for (int first = 0; first < count; first += Run) {
        list.readEntries(first, std::min(first + Run, count),
                         [&](int, const filelist::FileEntry& entry) {
                             if (!shown || shown(entry))
                                 write(entry);
                         });
        if (betweenRuns)
            betweenRuns();
    }
}

int stateNumber(const filelist::FileEntry& entry) {
    return static_cast<int>(entry.stateImage);
}

void FolderField::append(std::string& out, const filelist::FileEntry& entry) {
    if (!entry.folder) {
        m_encode(out, entry.folderText());
        return;
    }
    if (entry.folder != m_folder) {
        m_folder = entry.folder;
        m_bytes.clear();
        m_encode(m_bytes, *m_folder);
    }
    out += m_bytes;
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
