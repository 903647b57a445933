#include "engine/Params.h"

#include "text/TextTools.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

namespace morwick::engine {

const std::vector<Text>& standardParameterKeys() {
    static const std::vector<Text> keys = {U"~title",  U"~artist", U"~album", U"~comment",
                                           U"~year",   U"~num",    U"~genre", U"~name",
                                           U"~folder", U"~index"};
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

Param* Params::findAt(TextView text, std::int64_t p) const {
    for (const auto& item : m_items) {
        if (text::substrAt(text, item->key, p))
            return item.get();
    }
    return nullptr;
}

// Values are stepped over, never searched again, so the keys are looked for in text itself
// and the result is built once from front to back.
Text Params::expand(TextView text) const {
    Text result;
    result.reserve(text.size());
    std::size_t p = 1;
    while (p <= text.size()) {
        const Param* found = findAt(text, static_cast<std::int64_t>(p));
        if (!found) {
            result.push_back(text[p - 1]);
            ++p;
            continue;
        }
        result += found->value;
        p += found->key.size();
    }
    return result;
}

} // namespace morwick::engine
