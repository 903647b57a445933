#pragma once

// The parameter list: keys such as "~title" with the values of the entry being processed,
// substituted into a replacement text or a text to insert. Values are assigned by place.

#include "tags/Id3v1Data.h"
#include "text/Text.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TParam {
    TText Key;
    TText Value;
};

// The places of the standard keys.
enum TParamPlace : int {
    ppTitle = 0,
    ppArtist,
    ppAlbum,
    ppComment,
    ppYear,
    ppNum,
    ppGenre,
    ppName,
    ppFolder,
    ppIndex,
};

// The ten standard keys, in the order of their places.
const std::vector<TText>& StandardParameterKeys();

class TParams {
public:
    int Count() const { return static_cast<int>(items_.size()); }

    // Parameters stay where they are while others are added or removed; a pointer to one stays
    // valid until it is removed itself.
    TParam* Add(TTextView key, TTextView value);
    // Removes p and returns the parameter that followed it, or null.
    TParam* Remove(TParam* p);
    // The first parameter whose key equals key, ASCII letters folded; null when none.
    TParam* Find(TTextView key) const;
    // The parameter at 0-based place i; null outside the list.
    TParam* Item(int i) const;

    // Keeps the parameters whose keys are in keys, with their places and values, appends the
    // new keys in their order, and drops the rest. Empty keys are skipped.
    void SyncKeys(const std::vector<TText>& keys);

    // The seven tag values from place first on: title, artist, album, comment, year, track
    // number in decimal, genre; all empty when tag is null.
    void SetTagValues(const TId3v1Data* tag, int first);
    // All ten values for the insert operation: name is the entry's current file name.
    void SetItemValues(const TId3v1Data* tag, TTextView name, int index, TTextView folder);
    // All ten values for search and replace: name is the entry's original name. index is the
    // entry's 0-based place in the list; ~index shows it counted from 1.
    // Places missing from a shorter list are passed over.
    void SetEntryValues(const TId3v1Data* tag, TTextView name, int index, TTextView folder);

    // The first parameter whose key occurs exactly at 1-based position p of text; null when none.
    TParam* FindAt(TTextView text, std::int64_t p) const;
    // text with every key replaced by its value; inserted values are not searched again.
    TText Expand(TTextView text) const;

private:
    void SetValue(int place, TTextView value);
    template <std::size_t Capacity> void SetValue(int place, const TShortString<Capacity>* field);
    void SetDecimal(int place, std::int64_t value);

    std::vector<std::unique_ptr<TParam>> items_;
};
