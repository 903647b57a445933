#include "engine/Params.h"

#include "text/TextTools.h"

#include <algorithm>
#include <string>

namespace {

TText Decimal(std::int64_t value) {
    return FromAscii(std::to_string(value));
}

} // namespace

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

void TParams::SetValue(int place, TText value) {
    if (TParam* p = Item(place))
        p->Value = std::move(value);
}

void TParams::SetTagValues(const TId3v1Data* tag, int first) {
    const TText values[] = {
        tag ? tag->Title.Text() : TText{}, tag ? tag->Artist.Text() : TText{},
        tag ? tag->Album.Text() : TText{}, tag ? tag->Comment.Text() : TText{},
        tag ? tag->Year.Text() : TText{},  tag ? Decimal(tag->Track) : TText{},
        tag ? tag->Genre.Text() : TText{},
    };
    if (first < 0)
        return;
    for (int i = 0; i < 7; ++i) {
        if (first + i >= Count())
            break;
        SetValue(first + i, values[i]);
    }
}

void TParams::SetItemValues(const TId3v1Data* tag, TTextView name, int index, TTextView folder) {
    SetTagValues(tag, ppTitle);
    SetValue(ppName, TText(name));
    SetValue(ppFolder, TText(folder));
    SetValue(ppIndex, Decimal(static_cast<std::int64_t>(index) + 1));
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
