#include "engine/Params.h"

#include "text/TextTools.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <ctime>
#include <iterator>
#include <string>

namespace morwick::engine {

namespace {

// The first characters of the keys: at most places of a text no key begins, and one look says
// so instead of a comparison with every key. An empty key never matches and starts nothing.
class KeyStarts {
public:
    explicit KeyStarts(const std::vector<std::unique_ptr<Param>>& items) {
        for (const auto& item : items) {
            if (item->key.empty())
                continue;
            const Char c = item->key.front();
            if (c < m_ascii.size())
                m_ascii.set(c);
            else
                m_others.push_back(c);
        }
    }
    bool mayStart(Char c) const {
        if (c < m_ascii.size())
            return m_ascii.test(c);
        return std::find(m_others.begin(), m_others.end(), c) != m_others.end();
    }

private:
    std::bitset<128> m_ascii;
    std::vector<Char> m_others;
};

} // namespace

const std::vector<Text>& standardParameterKeys() {
    static const std::vector<Text> keys = {U"~title",  U"~artist", U"~album", U"~comment",
                                           U"~year",   U"~num",    U"~genre", U"~name",
                                           U"~folder", U"~index"};
    return keys;
}

const std::vector<Text>& mediaParameterKeys() {
    static const std::vector<Text> keys = {U"~albumartist", U"~disc",  U"~duration", U"~bitrate",
                                           U"~parent",      U"~date",  U"~time",     U"~camera",
                                           U"~width",       U"~height"};
    return keys;
}

const std::vector<Text>& allParameterKeys() {
    static const std::vector<Text> keys = [] {
        std::vector<Text> all = standardParameterKeys();
        all.insert(all.end(), mediaParameterKeys().begin(), mediaParameterKeys().end());
        return all;
    }();
    return keys;
}

Param* Params::add(TextView key, TextView value) {
    m_counterFound = false;
    m_items.push_back(std::make_unique<Param>(Param{Text(key), Text(value)}));
    return m_items.back().get();
}

Param* Params::remove(Param* p) {
    const auto found =
        std::find_if(m_items.begin(), m_items.end(),
                     [p](const std::unique_ptr<Param>& item) { return item.get() == p; });
    if (found == m_items.end())
        return nullptr;
    m_counterFound = false;
    const auto next = m_items.erase(found);
    return next == m_items.end() ? nullptr : next->get();
}

Param* Params::find(TextView key) const {
    for (const auto& item : m_items) {
        if (text::sameTextAscii(item->key, key))
            return item.get();
    }
    return nullptr;
}

Param* Params::item(int i) const {
    if (i < 0 || i >= count())
        return nullptr;
    return m_items[static_cast<std::size_t>(i)].get();
}

void Params::syncKeys(const std::vector<Text>& keys) {
    for (const Text& key : keys) {
        if (!key.empty() && !find(key))
            add(key, {});
    }
    // The removal walk runs every time: counting the keys found would miss a dropped key
    // whenever keys holds another one twice (in any case).
    m_counterFound = false;
    std::erase_if(m_items, [&keys](const std::unique_ptr<Param>& item) {
        return std::none_of(keys.begin(), keys.end(), [&item](const Text& key) {
            return text::sameTextAscii(item->key, key);
        });
    });
}

// Values are written into the strings already held: set for every entry of a list, they then
// allocate nothing once each has grown to its longest.
void Params::setValue(int place, TextView value) {
    if (Param* p = item(place))
        p->value.assign(value);
}

template <std::size_t Capacity>
void Params::setValue(int place, const tags::ShortString<Capacity>* field) {
    Param* p = item(place);
    if (!p)
        return;
    p->value.clear();
    if (field) {
        for (std::size_t i = 0; i < field->length; ++i)
            p->value.push_back(static_cast<unsigned char>(field->chars[i]));
    }
}

void Params::setDecimal(int place, std::int64_t value) {
    Param* p = item(place);
    if (!p)
        return;
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    p->value.clear();
    for (const char* c = digits; c != end; ++c)
        p->value.push_back(static_cast<Char>(*c));
}

void Params::setTagValues(const tags::Id3v1Data* tag, int first) {
    if (first < 0)
        return;
    // Places beyond the list are passed over by setValue itself.
    setValue(first, tag ? &tag->title : nullptr);
    setValue(first + 1, tag ? &tag->artist : nullptr);
    setValue(first + 2, tag ? &tag->album : nullptr);
    setValue(first + 3, tag ? &tag->comment : nullptr);
    setValue(first + 4, tag ? &tag->year : nullptr);
    if (tag)
        setDecimal(first + 5, tag->track);
    else
        setValue(first + 5, TextView());
    setValue(first + 6, tag ? &tag->genre : nullptr);
}

void Params::setItemValues(const tags::Id3v1Data* tag, TextView name, int index, TextView folder) {
    setTagValues(tag, param::Title);
    setValue(param::Name, name);
    setValue(param::Folder, folder);
    setDecimal(param::Index, static_cast<std::int64_t>(index) + 1);
    setCounterValue(folder);
}

void Params::setCounterValue(TextView folder) {
    // Looked for once while the keys stay the same, not for every entry.
    if (!m_counterFound) {
        m_counterParam = find(CounterKey);
        m_counterFound = true;
    }
    if (m_counterParam != nullptr)
        m_counter.valueFor(folder, m_counterParam->value);
}

void Params::setEntryValues(const tags::Id3v1Data* tag, TextView name, int index, TextView folder) {
    setItemValues(tag, name, index, folder);
}

namespace {

bool isOwnKey(TextView key) {
    const std::vector<Text>& keys = allParameterKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

// A "/" in the value at place becomes the slash replacement, where one is set.
void Params::replaceSlashes(int place) {
    Param* p = item(place);
    if (!p || m_slashReplacement.empty() || p->value.find(U'/') == Text::npos)
        return;
    Text replaced;
    for (const Char c : p->value) {
        if (c == U'/')
            replaced += m_slashReplacement;
        else
            replaced.push_back(c);
    }
    p->value = std::move(replaced);
}

void Params::setMediaValues(const metadata::MediaTags& media) {
    if (media.hasText) {
        setValue(param::Title, media.title);
        setValue(param::Artist, media.artist);
        setValue(param::Album, media.album);
        setValue(param::Comment, media.comment);
        setValue(param::Year, media.year);
        setValue(param::Num, media.num);
        setValue(param::Genre, media.genre);
    }
    setValue(param::AlbumArtist, media.albumArtist);
    setValue(param::Disc, media.disc);
    if (Param* p = item(param::Duration)) {
        p->value.clear();
        if (media.durationSeconds >= 0) {
            const int seconds = media.durationSeconds % 60;
            p->value = text::fromAscii(std::to_string(media.durationSeconds / 60));
            p->value.push_back(U':');
            p->value.push_back(static_cast<Char>(U'0' + seconds / 10));
            p->value.push_back(static_cast<Char>(U'0' + seconds % 10));
        }
    }
    if (media.bitrate >= 0)
        setDecimal(param::Bitrate, media.bitrate);
    setValue(param::Camera, media.camera);
    if (media.width >= 0)
        setDecimal(param::Width, media.width);
    if (media.height >= 0)
        setDecimal(param::Height, media.height);
}

namespace {

void appendDigits(Text& text, int value, int width) {
    Text digits = text::fromAscii(std::to_string(value < 0 ? 0 : value));
    if (digits.size() < static_cast<std::size_t>(width))
        text.append(static_cast<std::size_t>(width) - digits.size(), U'0');
    text += digits;
}

} // namespace

void Params::setTimeValues(const metadata::LocalTime* time) {
    Param* date = item(param::Date);
    Param* clock = item(param::Time);
    if (date) {
        date->value.clear();
        if (time) {
            appendDigits(date->value, time->year, 4);
            date->value.push_back(U'-');
            appendDigits(date->value, time->month, 2);
            date->value.push_back(U'-');
            appendDigits(date->value, time->day, 2);
        }
    }
    if (clock) {
        clock->value.clear();
        if (time) {
            appendDigits(clock->value, time->hour, 2);
            clock->value.push_back(U'-');
            appendDigits(clock->value, time->minute, 2);
            clock->value.push_back(U'-');
            appendDigits(clock->value, time->second, 2);
        }
    }
}

void Params::setRecordValues(const metadata::TagRecord* record, TextView name, int index,
                             TextView folder, std::optional<std::int64_t> modified) {
    const tags::Id3v1Data* id3v1 = record && record->hasId3v1 ? &record->id3v1 : nullptr;
    setItemValues(id3v1, name, index, folder);
    for (int place = param::AlbumArtist; place <= param::Height; ++place)
        setValue(place, TextView());
    if (record && record->media)
        setMediaValues(*record->media);
    // The folder's own name: the part before its closing separator.
    TextView parent = folder;
    while (!parent.empty() && parent.back() == U'/')
        parent.remove_suffix(1);
    const std::size_t slash = parent.rfind(U'/');
    setValue(param::Parent, slash == TextView::npos ? parent : parent.substr(slash + 1));
    if (record && record->media && record->media->taken) {
        setTimeValues(&*record->media->taken);
    } else if (modified) {
        const auto seconds = static_cast<std::time_t>(*modified);
        std::tm local{};
        if (localtime_r(&seconds, &local)) {
            const metadata::LocalTime time{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                           local.tm_hour,        local.tm_min,     local.tm_sec};
            setTimeValues(&time);
        } else {
            setTimeValues(nullptr);
        }
    } else {
        setTimeValues(nullptr);
    }
    for (const int place :
         {param::Title, param::Artist, param::Album, param::Comment, param::Year, param::Num,
          param::Genre, param::AlbumArtist, param::Disc, param::Camera})
        replaceSlashes(place);
    // Last: the counter's key may stand at any place, also at one of those just written.
    setCounterValue(folder);
}

bool Params::mentionsFileTime(TextView text) const {
    const Param* date = item(param::Date);
    const Param* clock = item(param::Time);
    if (!date && !clock)
        return false;
    const KeyStarts starts(m_items);
    for (std::size_t p = 1; p <= text.size(); ++p) {
        if (!starts.mayStart(text[p - 1]))
            continue;
        const Param* found = findAt(text, static_cast<std::int64_t>(p));
        if (found && (found == date || found == clock))
            return true;
    }
    return false;
}

// The earlier key in the list wins, except among the program's own keys, where the longer
// one does: "~albumartist" is not "~album" followed by "artist".
Param* Params::findAt(TextView text, std::int64_t p) const {
    Param* found = nullptr;
    for (const auto& item : m_items) {
        if (!text::substrAt(text, item->key, p))
            continue;
        if (!found) {
            found = item.get();
            if (!isOwnKey(found->key))
                return found;
        } else if (item->key.size() > found->key.size() && isOwnKey(item->key)) {
            found = item.get();
        }
    }
    return found;
}

// Values are stepped over, never searched again, so the keys are looked for in text itself
// and the result is built once from front to back.
Text Params::expand(TextView text) const {
    const KeyStarts starts(m_items);
    Text result;
    result.reserve(text.size());
    std::size_t copied = 0; // text before this index is in result
    std::size_t p = 1;
    while (p <= text.size()) {
        const Param* found =
            starts.mayStart(text[p - 1]) ? findAt(text, static_cast<std::int64_t>(p)) : nullptr;
        if (!found) {
            ++p;
            continue;
        }
        result.append(text, copied, p - 1 - copied);
        result += found->value;
        p += found->key.size();
        copied = p - 1;
    }
    result.append(text, std::min(copied, text.size()));
    return result;
}

} // namespace morwick::engine
