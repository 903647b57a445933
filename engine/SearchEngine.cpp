#include "engine/SearchEngine.h"

#include "engine/Matcher.h"
#include "text/TextTools.h"

#include <algorithm>
#include <limits>

namespace {

// A copy runs, so that a handler may reassign its own event.
template <typename Event, typename Sender> void Fire(const Event& event, Sender& sender) {
    if (event) {
        const Event handler = event;
        handler(sender);
    }
}

// SameTextAscii inlined, for the names of a template's groups, compared for every result.
bool SameNameAscii(TTextView a, TTextView b) {
    if (a.size() != b.size())
        return false;
    const auto fold = [](TChar c) { return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

} // namespace

TZbSearchEngine::TZbSearchEngine() : pattern_(this) {}

void TZbSearchEngine::SetText(TText value) {
    Fire(onTextChange_, *this);
    text_ = std::move(value);
    TextStored();
}

void TZbSearchEngine::AssignText(TTextView value) {
    if (onTextChange_) {
        // The handler may change the text value looks at.
        SetText(TText(value));
        return;
    }
    text_.assign(value);
    TextStored();
}

void TZbSearchEngine::TextStored() {
    searchStart_ = 1;
    searchEnd_ = static_cast<std::int32_t>(
        std::min<std::size_t>(text_.size(), std::numeric_limits<std::int32_t>::max()));
}

void TZbSearchEngine::SetFindWhat(TText value) {
    Fire(onFindWhatChange_, *this);
    findWhat_ = std::move(value);
    Changed();
    CompilePattern();
}

void TZbSearchEngine::SetReplaceWith(TText value) {
    Fire(onReplaceWithChange_, *this);
    replaceWith_ = std::move(value);
    Changed();
}

void TZbSearchEngine::CompilePattern() {
    // Taken first: the OnGenerateString handler may change a setting while it runs.
    const std::uint64_t version = version_;
    pattern_.Compile(findWhat_, settings_);
    compiledVersion_ = version;
    compiledRevision_ = pattern_.BuiltRevision();
}

void TZbSearchEngine::Search() {
    const TText* markers[] = {&settings_.LetterJoker,   &settings_.TextJoker,
                              &settings_.DigitJoker,    &settings_.NumberJoker,
                              &settings_.VariableStart, &settings_.VariableEnd};
    if (std::any_of(std::begin(markers), std::end(markers),
                    [](const TText* marker) { return marker->empty(); }))
        return;
    // Over a list the pattern stays the same from one entry to the next: compile again only
    // when the pattern, a marker or a switch changed, or the parts were touched since; a
    // handler of OnGenerateString is owed its event on every search.
    if (onGenerateString_ || compiledVersion_ != version_ ||
        pattern_.Revision() != compiledRevision_)
        CompilePattern();
    Fire(onBegSearch_, *this);
    results_.Clear();
    // Read after the events: a handler may have changed the text, the bounds or the parts.
    TMatcher matcher(text_, searchEnd_, matchCase_, pattern_.Parts(), matcherScratch_);
    matcher.FindAll(searchStart_, wholeWords_, maxResults_, results_);
    lastSearchSteps_ = matcher.Steps();
    Fire(onEndSearch_, *this);
}

void TZbSearchEngine::Replace() {
    if (Count() == 0)
        return;
    if (useParams_)
        SplitTemplate(params_.Expand(replaceWith_));
    else if (!templateSplit_ || splitVersion_ != version_)
        SplitTemplate(replaceWith_);
    // Captures are read from Text, which stays as searched until the end.
    TText& result = replaced_;
    result.assign(text_);
    std::int64_t shift = 0;
    for (const TResult& r : results_.Items()) {
        value_.clear();
        AppendExpanded(r, value_);
        // Results added by hand may lie anywhere; splice within the text.
        const std::int64_t size = static_cast<std::int64_t>(result.size());
        const std::int64_t at = std::clamp<std::int64_t>(r.Pos + shift, 1, size + 1);
        const std::int64_t removed = std::clamp<std::int64_t>(r.Len, 0, size - at + 1);
        result.replace(static_cast<std::size_t>(at - 1), static_cast<std::size_t>(removed), value_);
        shift += static_cast<std::int64_t>(value_.size()) - removed;
    }
    if (onTextChange_) {
        // The result leaves the buffer first: the handler may run another Replace.
        SetText(std::move(result));
        return;
    }
    // As SetText(result), keeping both rooms: the old text's becomes the next rewrite's.
    text_.swap(result);
    TextStored();
}

// What ExpandVars finds walking the template depends only on the template from the walk's
// position on (values put in are stepped over, never read again), so the groups can be found
// once, at every place one begins, and the walk per result only asks which names it has.
void TZbSearchEngine::SplitTemplate(TText templ) {
    // Without parameters the template is ReplaceWith itself, current while nothing was set.
    if (templateSplit_ && splitVersion_ == version_ && (!useParams_ || splitTemplate_ == templ))
        return;
    templateGroups_.clear();
    const TText& open = settings_.VariableStart;
    for (std::size_t p = 1; p <= templ.size(); ++p) {
        const auto at = static_cast<std::int64_t>(p);
        if (!SubstrAt(templ, open, at))
            continue;
        TExtracted group = ExtractBetween(templ, at, open, settings_.VariableEnd);
        if (group.Consumed <= 0)
            continue;
        // A group without its closing marker reaches the end of the text.
        const std::size_t consumed =
            std::min(static_cast<std::size_t>(group.Consumed), templ.size() - p + 1);
        templateGroups_.push_back({p - 1, consumed, std::move(group.Name)});
    }
    splitTemplate_ = std::move(templ);
    splitVersion_ = version_;
    templateSplit_ = true;
}

void TZbSearchEngine::AppendExpanded(const TResult& r, TText& out) const {
    const TText& templ = splitTemplate_;
    std::size_t p = 0;
    auto group = templateGroups_.begin();
    while (p < templ.size()) {
        while (group != templateGroups_.end() && group->At < p)
            ++group;
        const std::size_t next = group == templateGroups_.end() ? templ.size() : group->At;
        out.append(templ, p, next - p);
        p = next;
        if (p >= templ.size())
            break;
        const TCapture* capture = nullptr;
        for (const TCapture& c : r.Captures) {
            if (SameNameAscii(c.Name, group->Name)) {
                capture = &c;
                break;
            }
        }
        if (!capture) {
            out.push_back(templ[p]);
            ++p;
            continue;
        }
        // As LookupCapture reads it: held to the text.
        const std::int64_t size = static_cast<std::int64_t>(text_.size());
        const std::int64_t first = std::max<std::int64_t>(capture->Pos, 1);
        const std::int64_t last = std::min<std::int64_t>(
            static_cast<std::int64_t>(capture->Pos) + capture->Len - 1, size);
        if (last >= first)
            out.append(text_, static_cast<std::size_t>(first - 1),
                       static_cast<std::size_t>(last - first + 1));
        p += group->Consumed;
    }
}

TText TZbSearchEngine::ExpandVars(const TResult& r, TTextView text) const {
    TText result(text);
    std::size_t p = 1;
    while (p <= result.size()) {
        const auto at = static_cast<std::int64_t>(p);
        if (SubstrAt(result, settings_.VariableStart, at)) {
            const TExtracted group =
                ExtractBetween(result, at, settings_.VariableStart, settings_.VariableEnd);
            if (group.Consumed > 0) {
                if (const std::optional<TText> value = LookupCapture(r, group.Name)) {
                    // A group without its closing marker reaches the end of the text.
                    const std::size_t removed =
                        std::min(static_cast<std::size_t>(group.Consumed), result.size() - p + 1);
                    result.replace(p - 1, removed, *value);
                    p += value->size();
                    continue;
                }
            }
        }
        ++p;
    }
    return result;
}

std::optional<TText> TZbSearchEngine::LookupCapture(const TResult& r, TTextView name) const {
    for (const TCapture& capture : r.Captures) {
        if (!SameTextAscii(capture.Name, name))
            continue;
        const std::int64_t size = static_cast<std::int64_t>(text_.size());
        const std::int64_t first = std::max<std::int64_t>(capture.Pos, 1);
        const std::int64_t last =
            std::min<std::int64_t>(static_cast<std::int64_t>(capture.Pos) + capture.Len - 1, size);
        if (last < first)
            return TText{};
        return text_.substr(static_cast<std::size_t>(first - 1),
                            static_cast<std::size_t>(last - first + 1));
    }
    return std::nullopt;
}
