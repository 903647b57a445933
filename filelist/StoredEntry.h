#pragma once

// An entry as the list holds it: FileEntry's fields, with the proposed and the original name
// in one allocation of their characters alone. The list hands out FileEntry copies, and views
// (EntryView) to the readers that look while it holds its lock.

#include "filelist/FileEntry.h"

#include <cstdint>

namespace morwick::filelist {

// The two names of an entry in one block: their lengths, then the characters of both. No
// block when both are empty.
class EntryNames {
public:
    EntryNames() = default;
    EntryNames(TextView name, TextView originalName);
    EntryNames(const EntryNames& other) : EntryNames(other.name(), other.originalName()) {}
    EntryNames(EntryNames&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    EntryNames& operator=(const EntryNames& other);
    EntryNames& operator=(EntryNames&& other) noexcept;
    ~EntryNames() { release(); }

    TextView name() const;
    TextView originalName() const;
    // Either view may show this block's own characters.
    void assign(TextView name, TextView originalName);

private:
    struct Block {
        std::uint32_t nameLength;
        std::uint32_t originalLength;
        // The characters follow: the name's, then the original name's.
    };
    const Char* chars() const { return reinterpret_cast<const Char*>(m_block + 1); }
    void release() noexcept;

    Block* m_block = nullptr;
};

// What a reader sees of an entry under the list's lock; the views live as long as the call.
struct EntryView {
    EntryId id;
    TextView name;
    TextView originalName;
    const FolderText& folder;
    std::uint64_t size;
    const ReportText& report;
    const OwnedTag& tagRecord;
    StateImage stateImage;
    bool selected;
    int error;

    const Text& folderText() const;
};

struct StoredEntry {
    EntryId id = NoEntry;
    EntryNames names;
    FolderText folder;
    std::uint64_t size = 0;
    ReportText report;
    OwnedTag tagRecord;
    StateImage stateImage = StateImage::None;
    bool selected = false;
    std::int32_t error = 0;

    StoredEntry() = default;
    explicit StoredEntry(FileEntry&& entry);

    TextView name() const { return names.name(); }
    TextView originalName() const { return names.originalName(); }
    const Text& folderText() const;
    EntryView view() const;
    FileEntry copy() const;
};

} // namespace morwick::filelist
