#pragma once

// The parameter list: keys such as "~title" with the values of the entry being processed,
// substituted into a replacement text or a text to insert. Values are assigned by place.

#include "engine/ParamCounter.h"
#include "tags/Id3v1Data.h"
#include "text/Text.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace morwick::engine {

struct Param {
    Text key;
    Text value;
};

// The places of the standard keys.
namespace param {
enum Place : int {
    Title = 0,
    Artist,
    Album,
    Comment,
    Year,
    Num,
    Genre,
    Name,
    Folder,
    Index,
};
} // namespace param

// The ten standard keys, in the order of their places.
const std::vector<Text>& standardParameterKeys();

class Params {
public:
    int count() const { return static_cast<int>(m_items.size()); }

    // Parameters stay where they are while others are added or removed; a pointer to one stays
    // valid until it is removed itself.
    Param* add(TextView key, TextView value);
    // Removes p and returns the parameter that followed it, or null.
    Param* remove(Param* p);
    // The first parameter whose key equals key, ASCII letters folded; null when none.
    Param* find(TextView key) const;
    // The parameter at 0-based place i; null outside the list.
    Param* item(int i) const;

    // Keeps the parameters whose keys are in keys, with their places and values, appends the
    // new keys in their order, and drops the rest. Empty keys are skipped.
    void syncKeys(const std::vector<Text>& keys);

    // The seven tag values from place first on: title, artist, album, comment, year, track
    // number in decimal, genre; all empty when tag is null.
    void setTagValues(const tags::Id3v1Data* tag, int first);
    // All ten values for the insert operation: name is the entry's current file name.
    void setItemValues(const tags::Id3v1Data* tag, TextView name, int index, TextView folder);
    // All ten values for search and replace: name is the entry's original name. index is the
    // entry's 0-based place in the list; ~index shows it counted from 1.
    // Places missing from a shorter list are passed over.
    void setEntryValues(const tags::Id3v1Data* tag, TextView name, int index, TextView folder);

    // The first parameter whose key occurs exactly at 1-based position p of text; null when none.
    Param* findAt(TextView text, std::int64_t p) const;
    // text with every key replaced by its value; inserted values are not searched again.
    Text expand(TextView text) const;

    // The "~counter" parameter's settings and count; setItemValues gives it its value when
    // the list holds its key.
    ParamCounter& counter() { return m_counter; }
    const ParamCounter& counter() const { return m_counter; }

private:
    void setValue(int place, TextView value);
    template <std::size_t Capacity>
    void setValue(int place, const tags::ShortString<Capacity>* field);
    void setDecimal(int place, std::int64_t value);

    std::vector<std::unique_ptr<Param>> m_items;
    ParamCounter m_counter;
    Param* m_counterParam = nullptr; // valid while m_counterFound
    bool m_counterFound = false;
};

} // namespace morwick::engine
