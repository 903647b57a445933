#pragma once

// The parameter list: keys such as "~title" with the values of the entry being processed,
// substituted into a replacement text or a text to insert. Values are assigned by place.

#include "engine/ParamCounter.h"
#include "metadata/TagRecord.h"
#include "tags/Id3v1Data.h"
#include "text/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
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
    AlbumArtist,
    Disc,
    Duration,
    Bitrate,
    Parent,
    Date,
    Time,
    Camera,
    Width,
    Height,
};
} // namespace param

// The ten standard keys, in the order of their places.
const std::vector<Text>& standardParameterKeys();
// The keys of the richer metadata and the file, from place AlbumArtist on.
const std::vector<Text>& mediaParameterKeys();
// Both lists, the keys a session works with.
const std::vector<Text>& allParameterKeys();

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

    // All values of a list entry: its tag record's (the text fields from the richer part when
    // it has text, else from the ID3v1 block), name, index and folder as setEntryValues takes
    // them, ~parent from folder, and ~date and ~time from the photo's date taken or else from
    // modified (seconds since the epoch; empty when not given). Null record: no tag.
    void setRecordValues(const metadata::TagRecord* record, TextView name, int index,
                         TextView folder, std::optional<std::int64_t> modified);

    // Whether text names ~date or ~time, so that the file's modification time is needed.
    bool mentionsFileTime(TextView text) const;

    // "/" in the values taken from tags becomes this text; empty keeps the "/".
    void setSlashReplacement(TextView text) { m_slashReplacement.assign(text); }
    const Text& slashReplacement() const { return m_slashReplacement; }

    // The longest parameter key that occurs exactly at 1-based position p of text; null when
    // none.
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
    void setCounterValue(TextView folder);
    void setMediaValues(const metadata::MediaTags& media);
    void setTimeValues(const metadata::LocalTime* time);
    void replaceSlashes(int place);

    std::vector<std::unique_ptr<Param>> m_items;
    ParamCounter m_counter;
    Param* m_counterParam = nullptr; // valid while m_counterFound
    bool m_counterFound = false;
    Text m_slashReplacement;
};

} // namespace morwick::engine
