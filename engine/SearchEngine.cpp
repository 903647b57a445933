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

} // namespace

TZbSearchEngine::TZbSearchEngine() : pattern_(this) {}

void TZbSearchEngine::SetText(TText value) {
    Fire(onTextChange_, *this);
    text_ = std::move(value);
    searchStart_ = 1;
    searchEnd_ = static_cast<std::int32_t>(
        std::min<std::size_t>(text_.size(), std::numeric_limits<std::int32_t>::max()));
}

void TZbSearchEngine::SetFindWhat(TText value) {
    Fire(onFindWhatChange_, *this);
    findWhat_ = std::move(value);
    pattern_.Compile(findWhat_);
}

void TZbSearchEngine::SetReplaceWith(TText value) {
    Fire(onReplaceWithChange_, *this);
    replaceWith_ = std::move(value);
}

TPatternSettings TZbSearchEngine::PatternSettings() const {
    TPatternSettings settings;
    settings.LetterJoker = letterJoker_;
    settings.TextJoker = textJoker_;
    settings.DigitJoker = digitJoker_;
    settings.NumberJoker = numberJoker_;
    settings.VariableStart = variableStart_;
    settings.VariableEnd = variableEnd_;
    settings.UseWildcards = useWildcards_;
    settings.UseVars = useVars_;
    return settings;
}

void TZbSearchEngine::Search() {
    const TText* markers[] = {&letterJoker_, &textJoker_,     &digitJoker_,
                              &numberJoker_, &variableStart_, &variableEnd_};
    if (std::any_of(std::begin(markers), std::end(markers),
                    [](const TText* marker) { return marker->empty(); }))
        return;
    pattern_.Compile(findWhat_);
    Fire(onBegSearch_, *this);
    results_.Clear();
    // Read after the events: a handler may have changed the text, the bounds or the parts.
    TMatcher matcher(text_, searchEnd_, matchCase_, pattern_.Parts());
    matcher.FindAll(searchStart_, wholeWords_, maxResults_, results_);
    lastSearchSteps_ = matcher.Steps();
    Fire(onEndSearch_, *this);
}

void TZbSearchEngine::Replace() {
    if (Count() == 0)
        return;
    const TText templ = useParams_ ? params_.Expand(replaceWith_) : replaceWith_;
    // Captures are read from Text, which stays as searched until the end.
    TText result = text_;
    std::int64_t shift = 0;
    for (const TResult& r : results_.Items()) {
        const TText value = ExpandVars(r, templ);
        // Results added by hand may lie anywhere; splice within the text.
        const std::int64_t size = static_cast<std::int64_t>(result.size());
        const std::int64_t at = std::clamp<std::int64_t>(r.Pos + shift, 1, size + 1);
        const std::int64_t removed = std::clamp<std::int64_t>(r.Len, 0, size - at + 1);
        result.replace(static_cast<std::size_t>(at - 1), static_cast<std::size_t>(removed), value);
        shift += static_cast<std::int64_t>(value.size()) - removed;
    }
    SetText(std::move(result));
}

TText TZbSearchEngine::ExpandVars(const TResult& r, TTextView text) const {
    TText result(text);
    std::size_t p = 1;
    while (p <= result.size()) {
        const auto at = static_cast<std::int64_t>(p);
        if (SubstrAt(result, variableStart_, at)) {
            const TExtracted group = ExtractBetween(result, at, variableStart_, variableEnd_);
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
