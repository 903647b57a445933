#include "filelist/ListedIndex.h"

std::size_t TListedIndex::THash::operator()(const TKey& key) const {
    const std::size_t folder = std::hash<TTextView>{}(key.Folder);
    const std::size_t name = std::hash<TTextView>{}(key.Name);
    return folder ^ (name + 0x9e3779b97f4a7c15ULL + (folder << 6) + (folder >> 2));
}

void TListedIndex::Cover(std::size_t count, std::uint64_t version, const TKeyAt& keyAt) {
    if (!valid_ || version != version_ || count < covered_) {
        Reset();
        version_ = version;
        valid_ = true;
    }
    if (count > covered_)
        keys_.reserve(count);
    for (; covered_ < count; ++covered_)
        keys_.insert(keyAt(covered_));
}

bool TListedIndex::Contains(TTextView folder, TTextView name) const {
    return keys_.find(TKey{folder, name}) != keys_.end();
}

void TListedIndex::Reset() {
    keys_.clear();
    covered_ = 0;
    valid_ = false;
}
