#include "filelist/FileEntry.h"

#include "text/TextTools.h"

namespace morwick::filelist {

OwnedTag::OwnedTag(const OwnedTag& other)
    : m_record(other.m_record ? std::make_unique<metadata::TagRecord>(*other.m_record) : nullptr) {}

OwnedTag& OwnedTag::operator=(const OwnedTag& other) {
    if (this == &other)
        return *this;
    if (other.m_record)
        assign(*other.m_record);
    else
        m_record.reset();
    return *this;
}

void OwnedTag::assign(const tags::Id3v1Data& record) {
    if (!m_record)
        m_record = std::make_unique<metadata::TagRecord>();
    m_record->id3v1 = record;
    m_record->hasId3v1 = true;
    m_record->media.reset();
}

void OwnedTag::assign(const metadata::TagRecord& record) {
    if (m_record)
        *m_record = record;
    else
        m_record = std::make_unique<metadata::TagRecord>(record);
}

bool OwnedTag::operator==(const OwnedTag& other) const {
    if (!m_record || !other.m_record)
        return !m_record && !other.m_record;
    return *m_record == *other.m_record;
}

const Text& FileEntry::folderText() const {
    static const Text empty;
    return folder ? *folder : empty;
}

const Text& EntrySnapshot::folderText() const {
    static const Text empty;
    return folder ? *folder : empty;
}

Text joinPath(TextView folder, TextView name) {
    Text path(folder);
    if (path.empty() || path.back() != text::PathSeparator)
        path += text::PathSeparator;
    path += name;
    return path;
}

Text fileCountText(int count) {
    if (count <= 0)
        return U"No files";
    return text::fromAscii(std::to_string(count)) + U" files";
}

} // namespace morwick::filelist
