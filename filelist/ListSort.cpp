#include "filelist/ListSort.h"

#include <algorithm>
#include <cstring>

namespace {

// A code for a folded character whose bytes compare as the characters do and that no other
// code begins: a text's codes one after the other compare as the text does, a text before
// any longer one it begins. One byte for ASCII, at most three for Unicode, five beyond.
std::uint8_t* PutSortCode(TChar c, std::uint8_t* out) {
    if (c >= U'a' && c <= U'z') // UpperAscii
        c -= U'a' - U'A';
    std::uint32_t v = c;
    if (v < 0x80) {
        *out++ = static_cast<std::uint8_t>(v);
    } else if (v < 0x4080) {
        v -= 0x80;
        *out++ = static_cast<std::uint8_t>(0x80 | (v >> 8));
        *out++ = static_cast<std::uint8_t>(v);
    } else if (v < 0x204080) {
        v -= 0x4080;
        *out++ = static_cast<std::uint8_t>(0xC0 | (v >> 16));
        *out++ = static_cast<std::uint8_t>(v >> 8);
        *out++ = static_cast<std::uint8_t>(v);
    } else {
        *out++ = 0xE0;
        for (int shift = 24; shift >= 0; shift -= 8)
            *out++ = static_cast<std::uint8_t>(v >> shift);
    }
    return out;
}

constexpr std::size_t MaxSortCode = 5;

struct TSortKey {
    std::uint64_t Head; // the first eight bytes of the codes, big-endian, zeros after the end
    std::size_t At;     // the codes in the buffer
    std::size_t Bytes;  // their length
    std::uint32_t Place;
};

// Equal heads leave the order to the whole codes; a shorter one that the other begins sorts
// first, and zeros after the end never settle anything wrongly, since they only tie.
int CompareKeys(const TSortKey& a, const TSortKey& b, const std::uint8_t* bytes) {
    if (a.Head != b.Head)
        return a.Head < b.Head ? -1 : 1;
    const std::size_t common = std::min(a.Bytes, b.Bytes);
    if (const int order = std::memcmp(bytes + a.At, bytes + b.At, common); order != 0)
        return order < 0 ? -1 : 1;
    return a.Bytes == b.Bytes ? 0 : (a.Bytes < b.Bytes ? -1 : 1);
}

} // namespace

bool TSortDirections::Take(TListColumn column) {
    if (static_cast<std::size_t>(column) >= ascending_.size())
        return true;
    bool& ascending = ascending_[static_cast<std::size_t>(column)];
    const bool taken = ascending;
    ascending = !ascending;
    return taken;
}

bool TSortDirections::NextAscending(TListColumn column) const {
    if (static_cast<std::size_t>(column) >= ascending_.size())
        return true;
    return ascending_[static_cast<std::size_t>(column)];
}

void SortByColumn(TFileList& list, TSortDirections& directions, TListColumn column) {
    list.Sort(column, directions.Take(column));
}

std::vector<std::uint32_t> FoldedTextOrder(const std::vector<TTextView>& texts, bool ascending) {
    std::vector<TSortKey> keys(texts.size());
    std::size_t room = 0;
    for (const TTextView text : texts)
        room += text.size();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(room);
    std::vector<std::uint8_t> scratch;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        TSortKey& key = keys[i];
        key.Place = static_cast<std::uint32_t>(i);
        const TTextView text = texts[i];
        // Texts held once and shown by many entries (the folders) are coded once.
        if (i > 0 && text.data() == texts[i - 1].data() && text.size() == texts[i - 1].size()) {
            key.Head = keys[i - 1].Head;
            key.At = keys[i - 1].At;
            key.Bytes = keys[i - 1].Bytes;
            continue;
        }
        key.At = bytes.size();
        scratch.resize(text.size() * MaxSortCode);
        std::uint8_t* end = scratch.data();
        for (const TChar c : text)
            end = PutSortCode(c, end);
        bytes.insert(bytes.end(), scratch.data(), end);
        key.Bytes = bytes.size() - key.At;
        std::uint64_t head = 0;
        for (std::size_t b = 0; b < 8; ++b)
            head = (head << 8) | (b < key.Bytes ? bytes[key.At + b] : 0);
        key.Head = head;
    }
    const std::uint8_t* const data = bytes.data();
    // The place breaks ties, so that the unstable sort gives the stable order.
    std::sort(keys.begin(), keys.end(), [ascending, data](const TSortKey& a, const TSortKey& b) {
        const int order = CompareKeys(a, b, data);
        if (order != 0)
            return ascending ? order < 0 : order > 0;
        return a.Place < b.Place;
    });
    std::vector<std::uint32_t> order(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].Place;
    return order;
}

std::vector<std::uint32_t> NumberOrder(const std::vector<std::uint64_t>& values, bool ascending) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        keys[i] = {values[i], static_cast<std::uint32_t>(i)};
    std::sort(keys.begin(), keys.end(), [ascending](const auto& a, const auto& b) {
        if (a.first != b.first)
            return ascending ? a.first < b.first : a.first > b.first;
        return a.second < b.second;
    });
    std::vector<std::uint32_t> order(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].second;
    return order;
}
