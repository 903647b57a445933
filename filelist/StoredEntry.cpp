#include "filelist/StoredEntry.h"

#include <cstring>
#include <new>
#include <utility>

namespace morwick::filelist {

namespace {
constexpr Char NoChars[] = U"";
} // namespace

EntryNames::EntryNames(TextView name, TextView originalName) {
    static_assert(sizeof(Block) % alignof(Char) == 0); // the characters follow it aligned
    if (name.empty() && originalName.empty())
        return;
    const std::size_t count = name.size() + originalName.size();
    void* room = ::operator new(sizeof(Block) + count * sizeof(Char));
    m_block = new (room) Block{static_cast<std::uint32_t>(name.size()),
                               static_cast<std::uint32_t>(originalName.size())};
    Char* out = reinterpret_cast<Char*>(m_block + 1);
    if (!name.empty())
        std::memcpy(out, name.data(), name.size() * sizeof(Char));
    if (!originalName.empty())
        std::memcpy(out + name.size(), originalName.data(), originalName.size() * sizeof(Char));
}

EntryNames& EntryNames::operator=(const EntryNames& other) {
    if (this != &other)
        assign(other.name(), other.originalName());
    return *this;
}

EntryNames& EntryNames::operator=(EntryNames&& other) noexcept {
    if (this != &other) {
        release();
        m_block = std::exchange(other.m_block, nullptr);
    }
    return *this;
}

// Empty views point at characters too, as an empty Text's do: readers may copy from them.
TextView EntryNames::name() const {
    return m_block ? TextView(chars(), m_block->nameLength) : TextView(NoChars);
}

TextView EntryNames::originalName() const {
    return m_block ? TextView(chars() + m_block->nameLength, m_block->originalLength)
                   : TextView(NoChars);
}

// A new block is made first, from views that may show the old one's characters, which then
// goes.
void EntryNames::assign(TextView name, TextView originalName) {
    EntryNames made(name, originalName);
    *this = std::move(made);
}

void EntryNames::release() noexcept {
    if (m_block) {
        m_block->~Block();
        ::operator delete(m_block);
        m_block = nullptr;
    }
}

const Text& EntryView::folderText() const {
    static const Text empty;
    return folder ? *folder : empty;
}

StoredEntry::StoredEntry(FileEntry&& entry)
    : id(entry.id), names(entry.name, entry.originalName), folder(std::move(entry.folder)),
      size(entry.size), report(std::move(entry.report)), tagRecord(std::move(entry.tagRecord)),
      stateImage(entry.stateImage), selected(entry.selected), error(entry.error) {
    // Taken from entry: its texts' room goes now, not when the caller's batch goes.
    Text().swap(entry.name);
    Text().swap(entry.originalName);
}

const Text& StoredEntry::folderText() const {
    static const Text empty;
    return folder ? *folder : empty;
}

EntryView StoredEntry::view() const {
    return {id,     name(),    originalName(), folder,   size,
            report, tagRecord, stateImage,     selected, error};
}

FileEntry StoredEntry::copy() const {
    FileEntry e;
    e.id = id;
    e.name = Text(name());
    e.originalName = Text(originalName());
    e.folder = folder;
    e.size = size;
    e.report = report;
    e.tagRecord = tagRecord;
    e.stateImage = stateImage;
    e.selected = selected;
    e.error = error;
    return e;
}

} // namespace morwick::filelist
