#include "engine/SearchString.h"

#include "engine/SearchEngine.h"
#include "text/TextTools.h"

#include <algorithm>
#include <limits>

namespace {

std::int32_t ClampCount(std::int64_t n) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

struct TGroups {
    TText Name;
    std::int64_t Consumed = 0;
};

// The variable groups directly after a joker run ending before q; a later group replaces the
// name of an earlier one.
TGroups ReadGroups(TTextView pattern, std::int64_t q, const TPatternSettings& settings) {
    TGroups groups;
    const std::int64_t length = static_cast<std::int64_t>(pattern.size());
    const TText& open = settings.VariableStart;
    const TText& close = settings.VariableEnd;
    if (q + static_cast<std::int64_t>(open.size() + close.size()) > length)
        return groups;
    while (SubstrAt(pattern, open, q)) {
        const TExtracted group = ExtractBetween(pattern, q, open, close);
        if (group.Consumed <= 0)
            break;
        groups.Name = group.Name;
        groups.Consumed += group.Consumed;
        q += group.Consumed;
        if (q + group.Consumed - 1 >= length)
            break;
    }
    return groups;
}

bool IsMergedInto(TPartKind joker, TPartKind neighbour) {
    return (joker == TPartKind::pkText && neighbour == TPartKind::pkLetter) ||
           (joker == TPartKind::pkNumber && neighbour == TPartKind::pkDigit);
}

} // namespace

TSearchString::TSearchString(TZbSearchEngine* engine) : engine_(engine) {}

void TSearchString::Compile(TTextView pattern) {
    Compile(pattern, engine_ ? engine_->PatternSettings() : TPatternSettings{});
}

void TSearchString::Compile(TTextView pattern, const TPatternSettings& settings) {
    // The pattern may be a view of text an event handler changes; keep our own copy.
    const TText source(pattern);
    Build(source, settings);
    builtRevision_ = revision_;
    if (engine_ && engine_->OnGenerateString()) {
        // A copy runs, so that the handler may reassign the event.
        const TZbSearchEngine::TPatternEvent handler = engine_->OnGenerateString();
        handler(*this);
    }
}

void TSearchString::Build(TTextView pattern, const TPatternSettings& settings) {
    Clear();
    struct TJoker {
        const TText& Marker;
        TPartKind Kind;
    };
    // The order in which the jokers are tested at a position.
    const TJoker jokers[] = {
        {settings.LetterJoker, TPartKind::pkLetter},
        {settings.TextJoker, TPartKind::pkText},
        {settings.DigitJoker, TPartKind::pkDigit},
        {settings.NumberJoker, TPartKind::pkNumber},
    };
    TText pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        parts_.push_back({TPartKind::pkLiteral,
                          {},
                          pending,
                          ClampCount(static_cast<std::int64_t>(pending.size()))});
        ++literalCount_;
        pending.clear();
    };

    const std::int64_t length = static_cast<std::int64_t>(pattern.size());
    std::int64_t i = 1;
    while (i <= length) {
        const TJoker* taken = nullptr;
        if (settings.UseWildcards) {
            for (const TJoker& joker : jokers) {
                if (SubstrAt(pattern, joker.Marker, i)) {
                    taken = &joker;
                    break;
                }
            }
        }
        if (!taken) {
            pending.push_back(pattern[static_cast<std::size_t>(i - 1)]);
            ++i;
            continue;
        }
        const std::int64_t jokerLength = static_cast<std::int64_t>(taken->Marker.size());
        std::int64_t n = 0;
        while (SubstrAt(pattern, taken->Marker, i + n * jokerLength))
            ++n;
        flush();
        const std::int64_t q = i + n * jokerLength;
        TGroups groups;
        if (settings.UseVars)
            groups = ReadGroups(pattern, q, settings);

        TPart part;
        part.Kind = taken->Kind;
        part.Name = groups.Name.substr(0, MaxNameLength);
        if (part.Kind == TPartKind::pkLetter || part.Kind == TPartKind::pkDigit)
            part.Count = ClampCount(n);
        if (part.Kind == TPartKind::pkText)
            ++textJokerCount_;
        parts_.push_back(std::move(part));
        i = q + groups.Consumed;
    }
    flush();
    Normalise();
}

void TSearchString::Normalise() {
    if (textJokerCount_ == 0 && literalCount_ == 0)
        return;
    // Both passes rebuild the list in one sweep, so that a long pattern costs no more than
    // its length: the parts kept so far are exactly those before the index of a pass.
    std::vector<TPart> kept;
    kept.reserve(parts_.size());
    TPartKind absorbing = TPartKind::pkNone;
    for (TPart& part : parts_) {
        if (part.Kind == TPartKind::pkText || part.Kind == TPartKind::pkNumber) {
            while (!kept.empty() && IsMergedInto(part.Kind, kept.back().Kind))
                kept.pop_back();
            absorbing = part.Kind;
            kept.push_back(std::move(part));
        } else if (absorbing != TPartKind::pkNone && IsMergedInto(absorbing, part.Kind)) {
            continue;
        } else {
            absorbing = TPartKind::pkNone;
            kept.push_back(std::move(part));
        }
    }
    Changed();
    parts_.clear();
    for (TPart& part : kept) {
        const bool repeatsJoker =
            !parts_.empty() && parts_.back().Kind == part.Kind &&
            (part.Kind == TPartKind::pkText || part.Kind == TPartKind::pkNumber);
        if (!repeatsJoker)
            parts_.push_back(std::move(part));
    }
}

TPart TSearchString::GetPart(int i) const {
    if (i < 0 || i >= PartCount())
        return TPart{};
    return parts_[static_cast<std::size_t>(i)];
}

void TSearchString::AddPart(const TPart& part) {
    Changed();
    parts_.push_back(part);
}

void TSearchString::DeletePart(int i) {
    if (i >= 0 && i < PartCount()) {
        Changed();
        parts_.erase(parts_.begin() + i);
    }
}

void TSearchString::Clear() {
    Changed();
    parts_.clear();
    literalCount_ = 0;
    textJokerCount_ = 0;
}
