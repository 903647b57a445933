#include "text/NaturalOrder.h"

#include "text/UnicodeLetters.h"

#include <algorithm>
#include <cstring>

namespace morwick::text {

namespace {

constexpr char DigitRun = '0';

bool isDigit(Char c) {
    return c >= U'0' && c <= U'9';
}

// The shape of UTF-8 for every value, surrogates (escaped bytes) too: bytes that compare as
// the code points do and no code's bytes begin another's.
void putCode(std::string& key, Char c) {
    const auto put = [&key](std::uint32_t byte) { key.push_back(static_cast<char>(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | ((c >> 18) & 0x07));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

// A run of digits: the marker, the count of its digits without leading zeros in four bytes,
// then those digits, so a longer number sorts after a shorter one.
template <typename Unit>
std::size_t putDigitRun(std::string& key, const Unit* units, std::size_t i, std::size_t size) {
    while (i < size && units[i] == Unit('0') && i + 1 < size && isDigit(units[i + 1]))
        ++i;
    const std::size_t first = i;
    while (i < size && isDigit(units[i]))
        ++i;
    std::size_t count = i - first;
    if (count == 1 && units[first] == Unit('0'))
        count = 0; // zero has no significant digits
    const auto length = static_cast<std::uint32_t>(count);
    key.push_back(DigitRun);
    for (int shift = 24; shift >= 0; shift -= 8)
        key.push_back(static_cast<char>(length >> shift));
    for (std::size_t d = i - count; d < i; ++d)
        key.push_back(static_cast<char>(units[d]));
    return i;
}

Char folded(Char c) {
    if (c >= U'A' && c <= U'Z')
        return c + (U'a' - U'A');
    return c < 0x80 ? c : foldUnicode(c);
}

} // namespace

void appendNaturalKey(std::string& key, TextView name) {
    const Char* units = name.data();
    for (std::size_t i = 0; i < name.size();) {
        if (isDigit(units[i])) {
            i = putDigitRun(key, units, i, name.size());
            continue;
        }
        putCode(key, folded(units[i]));
        ++i;
    }
}

void appendNaturalKey(std::string& key, std::string_view name) {
    for (const char byte : name) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            // Rare: decoded whole, escaped bytes and all.
            appendNaturalKey(key, TextView(fromUtf8(name)));
            return;
        }
    }
    const char* units = name.data();
    for (std::size_t i = 0; i < name.size();) {
        if (isDigit(static_cast<Char>(units[i]))) {
            i = putDigitRun(key, units, i, name.size());
            continue;
        }
        char c = units[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
        key.push_back(c);
        ++i;
    }
}

int compareNatural(TextView a, TextView b) {
    std::string keyA;
    std::string keyB;
    appendNaturalKey(keyA, a);
    appendNaturalKey(keyB, b);
    if (const int order = keyA.compare(keyB); order != 0)
        return order;
    return a.compare(b);
}

void NaturalSorter::addKey(std::uint32_t place) {
    Key& key = m_keys.back();
    key.place = place;
    key.bytes = static_cast<std::uint32_t>(m_bytes.size() - key.at);
    std::uint64_t head = 0;
    for (std::size_t b = 0; b < 8; ++b)
        head = (head << 8) | (b < key.bytes ? static_cast<unsigned char>(m_bytes[key.at + b]) : 0U);
    key.head = head;
}

template <typename Name> void NaturalSorter::sortKeys(const std::vector<Name>& names) {
    const char* const bytes = m_bytes.data();
    std::sort(m_keys.begin(), m_keys.end(), [bytes, &names](const Key& a, const Key& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int order = std::memcmp(bytes + a.at, bytes + b.at, std::min(a.bytes, b.bytes));
        if (order != 0)
            return order < 0;
        if (a.bytes != b.bytes)
            return a.bytes < b.bytes;
        // Equal keys: the names' own order, then their places for a stable result.
        if (const int own = names[a.place].compare(names[b.place]); own != 0)
            return own < 0;
        return a.place < b.place;
    });
    m_order.resize(m_keys.size());
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        m_order[i] = m_keys[i].place;
}

const std::vector<std::uint32_t>& NaturalSorter::order(const std::vector<std::string_view>& names) {
    m_bytes.clear();
    m_keys.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        m_keys.push_back(Key{0, static_cast<std::uint32_t>(m_bytes.size()), 0, 0});
        appendNaturalKey(m_bytes, names[i]);
        addKey(static_cast<std::uint32_t>(i));
    }
    sortKeys(names);
    return m_order;
}

const std::vector<std::uint32_t>& NaturalSorter::order(const std::vector<TextView>& names) {
    m_bytes.clear();
    m_keys.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        m_keys.push_back(Key{0, static_cast<std::uint32_t>(m_bytes.size()), 0, 0});
        appendNaturalKey(m_bytes, names[i]);
        addKey(static_cast<std::uint32_t>(i));
    }
    sortKeys(names);
    return m_order;
}

} // namespace morwick::text
