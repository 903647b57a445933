#pragma once

// The already-listed index: the (folder, original name) keys of the first entries of the list,
// so that the same-file test of an add operation costs one hash look-up per file. The keys are
// views into the entries' own texts; the owner rebuilds the index (Cover with a new version)
// whenever those texts may have changed or entries moved.

#include "text/Text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>

namespace morwick::filelist {

class ListedIndex {
public:
    struct Key {
        TextView folder;
        TextView name;
        bool operator==(const Key&) const = default;
    };
    using KeyAt = std::function<Key(std::size_t position)>;

    // Makes the index hold the keys of positions 0..count - 1 of the list at version. Extends
    // what it holds when the version is unchanged and count grew; rebuilds otherwise.
    void cover(std::size_t count, std::uint64_t version, const KeyAt& keyAt);

    bool contains(TextView folder, TextView name) const;

    // Drops every key (the views may dangle now).
    void reset();

private:
    struct Hash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_set<Key, Hash> m_keys;
    std::size_t m_covered = 0;
    std::uint64_t m_version = 0;
    bool m_valid = false;
};

} // namespace morwick::filelist
