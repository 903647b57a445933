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

class TListedIndex {
public:
    struct TKey {
        TTextView Folder;
        TTextView Name;
        bool operator==(const TKey&) const = default;
    };
    using TKeyAt = std::function<TKey(std::size_t position)>;

    // Makes the index hold the keys of positions 0..count - 1 of the list at version. Extends
    // what it holds when the version is unchanged and count grew; rebuilds otherwise.
    void Cover(std::size_t count, std::uint64_t version, const TKeyAt& keyAt);

    bool Contains(TTextView folder, TTextView name) const;

    // Drops every key (the views may dangle now).
    void Reset();

private:
    struct THash {
        std::size_t operator()(const TKey& key) const;
    };
    std::unordered_set<TKey, THash> keys_;
    std::size_t covered_ = 0;
    std::uint64_t version_ = 0;
    bool valid_ = false;
};
