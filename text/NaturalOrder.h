#pragma once

// The order a file manager shows names in: runs of ASCII digits compare as numbers, letters
// without regard to case (Unicode simple case folding), other characters by code point; names
// that compare equal so (file01 and file1, Song and song) are ordered by their bytes.

#include "text/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morwick::text {

// Appends the key of name (UTF-8, as a folder lists it, or as text). Keys compare byte by byte
// as their names compare in natural order, a key before any longer one it begins; names whose
// keys are equal are left to their bytes.
void appendNaturalKey(std::string& key, std::string_view name);
void appendNaturalKey(std::string& key, TextView name);

// Below zero when a comes first, zero for equal texts.
int compareNatural(TextView a, TextView b);

// Sorts names into natural order, holding its buffers from one call to the next so that a walk
// over many folders allocates little. A comparison is mostly settled by eight key bytes held in
// the sorted array itself.
class NaturalSorter {
public:
    // The places of names in natural order, equal names in their given order; valid until the
    // next call.
    const std::vector<std::uint32_t>& order(const std::vector<std::string_view>& names);
    const std::vector<std::uint32_t>& order(const std::vector<TextView>& names);

private:
    struct Key {
        std::uint64_t head; // the first eight key bytes, big-endian, zeros after the end
        std::uint32_t at;   // the key in m_bytes
        std::uint32_t bytes;
        std::uint32_t place;
    };
    void addKey(std::uint32_t place);
    template <typename Name> void sortKeys(const std::vector<Name>& names);

    std::string m_bytes;
    std::vector<Key> m_keys;
    std::vector<std::uint32_t> m_order;
};

} // namespace morwick::text
