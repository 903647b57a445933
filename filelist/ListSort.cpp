#include "filelist/ListSort.h"

#include <algorithm>
#include <cstring>

namespace morwick::filelist {

namespace {

// A code for a folded character whose bytes compare as the characters do and that no other
// code begins: a text's codes one after the other compare as the text does, a text before
// any longer one it begins. One byte for ASCII, at most three for Unicode, five beyond.
std::uint8_t* putSortCode(Char c, std::uint8_t* out) {
    if (c >= U'a' && c <= U'z') // upperAscii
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

struct SortKey {
    std::uint64_t head; // the first eight bytes of the codes, big-endian, zeros after the end
    std::size_t at;     // the codes in the buffer
    std::size_t bytes;  // their length
    std::uint32_t place;
};

// Equal heads leave the order to the whole codes; a shorter one that the other begins sorts
// first, and zeros after the end never settle anything wrongly, since they only tie.
int compareKeys(const SortKey& a, const SortKey& b, const std::uint8_t* bytes) {
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    const std::size_t common = std::min(a.bytes, b.bytes);
    if (const int order = std::memcmp(bytes + a.at, bytes + b.at, common); order != 0)
        return order < 0 ? -1 : 1;
    return a.bytes == b.bytes ? 0 : (a.bytes < b.bytes ? -1 : 1);
}

} // namespace

bool SortDirections::take(ListColumn column) {
    if (static_cast<std::size_t>(column) >= m_ascending.size())
        return true;
    bool& ascending = m_ascending[static_cast<std::size_t>(column)];
    const bool taken = ascending;
    ascending = !ascending;
    return taken;
}

bool SortDirections::nextAscending(ListColumn column) const {
    if (static_cast<std::size_t>(column) >= m_ascending.size())
        return true;
    return m_ascending[static_cast<std::size_t>(column)];
}

void sortByColumn(FileList& list, SortDirections& directions, ListColumn column) {
    list.sort(column, directions.take(column));
}

std::vector<std::uint32_t> foldedTextOrder(const std::vector<TextView>& values, bool ascending) {
    std::vector<SortKey> keys(values.size());
    std::size_t room = 0;
    for (const TextView text : values)
        room += text.size();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(room);
    std::vector<std::uint8_t> scratch;
    for (std::size_t i = 0; i < values.size(); ++i) {
        SortKey& key = keys[i];
        key.place = static_cast<std::uint32_t>(i);
        const TextView text = values[i];
        // Texts held once and shown by many entries (the folders) are coded once.
        if (i > 0 && text.data() == values[i - 1].data() && text.size() == values[i - 1].size()) {
            key.head = keys[i - 1].head;
            key.at = keys[i - 1].at;
            key.bytes = keys[i - 1].bytes;
            continue;
        }
        key.at = bytes.size();
        scratch.resize(text.size() * MaxSortCode);
        std::uint8_t* end = scratch.data();
        for (const Char c : text)
            end = putSortCode(c, end);
        bytes.insert(bytes.end(), scratch.data(), end);
        key.bytes = bytes.size() - key.at;
        std::uint64_t head = 0;
        for (std::size_t b = 0; b < 8; ++b)
            head = (head << 8) | (b < key.bytes ? bytes[key.at + b] : 0);
        key.head = head;
    }
    const std::uint8_t* const data = bytes.data();
    // The place breaks ties, so that the unstable sort gives the stable order.
    std::sort(keys.begin(), keys.end(), [ascending, data](const SortKey& a, const SortKey& b) {
        const int order = compareKeys(a, b, data);
        if (order != 0)
            return ascending ? order < 0 : order > 0;
        return a.place < b.place;
    });
    std::vector<std::uint32_t> order(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].place;
    return order;
}

std::vector<std::uint32_t> numberOrder(const std::vector<std::uint64_t>& values, bool ascending) {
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

} // namespace morwick::filelist
