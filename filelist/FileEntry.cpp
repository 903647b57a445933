#include "filelist/FileEntry.h"

#include "text/TextTools.h"

TOwnedTag::TOwnedTag(const TOwnedTag& other)
    : record_(other.record_ ? std::make_unique<TId3v1Data>(*other.record_) : nullptr) {}

TOwnedTag& TOwnedTag::operator=(const TOwnedTag& other) {
    if (this == &other)
        return *this;
    if (other.record_)
        Assign(*other.record_);
    else
        record_.reset();
    return *this;
}

void TOwnedTag::Assign(const TId3v1Data& record) {
    if (record_)
        *record_ = record;
    else
        record_ = std::make_unique<TId3v1Data>(record);
}

bool TOwnedTag::operator==(const TOwnedTag& other) const {
    if (!record_ || !other.record_)
        return !record_ && !other.record_;
    return *record_ == *other.record_;
}

const TText& FileEntry::FolderText() const {
    static const TText empty;
    return Folder ? *Folder : empty;
}

const TText& TEntrySnapshot::FolderText() const {
    static const TText empty;
    return Folder ? *Folder : empty;
}

TText JoinPath(TTextView folder, TTextView name) {
    TText path(folder);
    if (path.empty() || path.back() != PathSeparator)
        path += PathSeparator;
    path += name;
    return path;
}

TText FileCountText(int count) {
    if (count <= 0)
        return U"No files";
    return FromAscii(std::to_string(count)) + U" files";
}
