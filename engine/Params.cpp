#include "engine/Params.h"

#include "text/TextTools.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

const std::vector<TText>& StandardParameterKeys() {
    static const std::vector<TText> keys = {U"~title",  U"~artist", U"~album", U"~comment",
                                            U"~year",   U"~num",    U"~genre", U"~name",
                                            U"~folder", U"~index"};
    return keys;
}

TParam* TParams::Add(TTextView key, TTextView value) {
    items_.push_back(std::make_unique<TParam>(TParam{TText(key), TText(value)}));
    return items_.back().get();
}

TParam* TParams::Remove(TParam* p) {
    const auto found =
        std::find_if(items_.begin(), items_.end(),
                     [p](const std::unique_ptr<TParam>& item) { return item.get() == p; });
    if (found == items_.end())
        return nullptr;
    const auto next = items_.erase(found);
    return next == items_.end() ? nullptr : next->get();
}

TParam* TParams::Find(TTextView key) const {
    for (const auto& item : items_) {
        if (SameTextAscii(item->Key, key))
            return item.get();
    }
    return nullptr;
}

TParam* TParams::Item(int i) const {
    if (i < 0 || i >= Count())
        return nullptr;
    return items_[static_cast<std::size_t>(i)].get();
}

void TParams::SyncKeys(const std::vector<TText>& keys) {
    for (const TText& key : keys) {
        if (!key.empty() && !Find(key))
            Add(key, {});
    }
    // The removal walk runs every time: counting the keys found would miss a dropped key
    // whenever keys holds another one twice (in any case).
    std::erase_if(items_, [&keys](const std::unique_ptr<TParam>& item) {
        return std::none_of(keys.begin(), keys.end(),
                            [&item](const TText& key) { return SameTextAscii(item->Key, key); });
    });
}

// Values are written into the strings already held: set for every entry of a list, they then
// allocate nothing once each has grown to its longest.
void TParams::SetValue(int place, TTextView value) {
    if (TParam* p = Item(place))
        p->Value.assign(value);
}

template <std::size_t Capacity>
void TParams::SetValue(int place, const TShortString<Capacity>* field) {
    TParam* p = Item(place);
    if (!p)
        return;
    p->Value.clear();
    if (field) {
        for (std::size_t i = 0; i < field->Length; ++i)
            p->Value.push_back(static_cast<unsigned char>(field->Chars[i]));
    }
}

void TParams::SetDecimal(int place, std::int64_t value) {
    TParam* p = Item(place);
    if (!p)
        return;
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    p->Value.clear();
    for (const char* c = digits; c != end; ++c)
        p->Value.push_back(static_cast<TChar>(*c));
}

void TParams::SetTagValues(const TId3v1Data* tag, int first) {
    if (first < 0)
        return;
    // Places beyond the list are passed over by SetValue itself.
    SetValue(first, tag ? &tag->Title : nullptr);
    SetValue(first + 1, tag ? &tag->Artist : nullptr);
    SetValue(first + 2, tag ? &tag->Album : nullptr);
    SetValue(first + 3, tag ? &tag->Comment : nullptr);
    SetValue(first + 4, tag ? &tag->Year : nullptr);
    if (tag)
        SetDecimal(first + 5, tag->Track);
    else
        SetValue(first + 5, TTextView());
    SetValue(first + 6, tag ? &tag->Genre : nullptr);
}

void TParams::SetItemValues(const TId3v1Data* tag, TTextView name, int index, TTextView folder) {
    SetTagValues(tag, ppTitle);
    SetValue(ppName, name);
    SetValue(ppFolder, folder);
    SetDecimal(ppIndex, static_cast<std::int64_t>(index) + 1);
}

void TParams::SetEntryValues(const TId3v1Data* tag, TTextView name, int index, TTextView folder) {
    SetItemValues(tag, name, index, folder);
}

TParam* TParams::FindAt(TTextView text, std::int64_t p) const {
    for (const auto& item : items_) {
        if (SubstrAt(text, item->Key, p))
            return item.get();
    }
    return nullptr;
}

TText TParams::Expand(TTextView text) const {
    TText result(text);
    std::size_t p = 1;
    while (p <= result.size()) {
        const TParam* found = FindAt(result, static_cast<std::int64_t>(p));
        if (!found) {
            ++p;
            continue;
        }
        result.replace(p - 1, found->Key.size(), found->Value);
        p += found->Value.size();
    }
    return result;
}
