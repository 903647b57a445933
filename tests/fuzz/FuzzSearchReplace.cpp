// Search and replace through the engine with any markers, switches, bounds, texts, templates
// and parameter values, and with parts changed by an OnGenerateString handler.
//
// Held on every input: the results lie inside the text and the searched stretch, in rising
// order without overlaps; each has one capture per part, of that part's kind and name, the
// captures following one another from the result's start, their lengths adding up to the
// result's; a result has a length of at least 1 when the parts are a compiled pattern's (a
// hand-built part may match nothing, and then the next search starts one further on); the
// word borders are those of the text; a search does no more than a constant times
// length^2 * parts steps; a second search finds the same. On small inputs the results equal
// those of plain recursion (ReferenceMatcher), and Replace gives exactly the text of the
// rules, with parameters and references expanded as they say. Results added by hand, lying
// anywhere, still give a text.
//
// Input: a byte of switches (1 UseWildcards, 2 UseVars, 4 UseParams, 8 MatchCase,
// 16 WholeWords, 32 own markers, 64 own bounds, 128 part edits); with 64 three bytes: the
// search start, the search end as an offset from the text's length and MaxResults (each a
// signed byte); then NUL-separated fields: with 32 the six markers, with 128 the part edits
// (triples of bytes, see EditParts), then the pattern, the text, the template, the ten standard
// parameter values and further key and value pairs.

#include "FuzzInput.h"
#include "engine/SearchEngine.h"
#include "support/ReferenceMatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::size_t MaxText = 512;
constexpr std::size_t MaxPattern = 512;
constexpr std::size_t MaxTemplate = 256;
constexpr std::size_t MaxMarker = 4;
constexpr std::size_t MaxValue = 64;
constexpr int MaxExtraParams = 16;
// The reference recursion is exponential: it runs on small inputs only.
constexpr std::size_t ReferenceText = 64;
constexpr std::size_t ReferenceParts = 24;
constexpr std::int64_t ReferenceBudget = 50000;

// Changes the compiled parts as a handler may: (op, a, b) deletes part a, appends a part of
// kind a with count b - 1, or clears.
void EditParts(TSearchString& pattern, std::string_view edits) {
    for (std::size_t i = 0; i + 2 < edits.size(); i += 3) {
        const auto a = static_cast<std::uint8_t>(edits[i + 1]);
        // Field bytes are never zero: count b - 1 reaches 0.
        const auto b = static_cast<std::int8_t>(edits[i + 2] - 1);
        switch (static_cast<std::uint8_t>(edits[i]) % 3) {
        case 0:
            pattern.DeletePart(a % (pattern.PartCount() + 2) - 1);
            break;
        case 1: {
            TPart part;
            part.Kind = static_cast<TPartKind>(a % 6);
            part.Count = b;
            if (part.Kind == TPartKind::pkLiteral)
                part.Text = TText(static_cast<std::size_t>(b & 3), U"a-1 "[(a >> 3) & 3]);
            if ((a & 0x40) != 0)
                part.Name = U"x";
            pattern.AddPart(part);
            break;
        }
        default:
            pattern.Clear();
            break;
        }
    }
}

bool IsNumberChar(TChar c) {
    return (c >= U'0' && c <= U'9') || c == U'.' || c == U'-';
}

void CheckWordBorders(const TResult& r, TTextView text) {
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = 1;
    for (std::int32_t j = r.Pos - 1; j >= 1; --j) {
        const TChar c = text[static_cast<std::size_t>(j - 1)];
        if (c == U' ' || c == U'\n') {
            start = j + 1;
            break;
        }
    }
    std::int32_t end = length;
    for (std::int32_t j = r.Pos + r.Len; j <= length; ++j) {
        const TChar c = text[static_cast<std::size_t>(j - 1)];
        if (c == U' ' || c == U'\r') {
            end = j - 1;
            break;
        }
    }
    FUZZ_CHECK(r.WordStart == start);
    FUZZ_CHECK(r.WordEnd == end);
    FUZZ_CHECK(r.WholeWord == (r.Pos == start && r.Pos + r.Len - 1 == end));
}

// What a part of a compiled pattern can have matched.
void CheckCompiledCapture(const TCapture& c, const TPart& part, bool lastPart, TTextView text,
                          bool matchCase) {
    const TTextView matched =
        text.substr(static_cast<std::size_t>(c.Pos - 1), static_cast<std::size_t>(c.Len));
    switch (part.Kind) {
    case TPartKind::pkLiteral:
        FUZZ_CHECK(matched.size() == part.Text.size());
        for (std::size_t i = 0; i < matched.size(); ++i) {
            auto fold = [&](TChar x) { return !matchCase && x >= U'a' && x <= U'z' ? x - 32 : x; };
            FUZZ_CHECK(fold(matched[i]) == fold(part.Text[i]));
        }
        break;
    case TPartKind::pkLetter: {
        const auto breaks = std::count_if(matched.begin(), matched.end(),
                                          [](TChar x) { return x == U'\r' || x == U'\n'; });
        FUZZ_CHECK(static_cast<std::int64_t>(matched.size()) - breaks == part.Count);
        FUZZ_CHECK(matched.empty() || (matched.back() != U'\r' && matched.back() != U'\n'));
        break;
    }
    case TPartKind::pkDigit:
    case TPartKind::pkNumber:
        FUZZ_CHECK(!matched.empty());
        FUZZ_CHECK(std::all_of(matched.begin(), matched.end(), IsNumberChar));
        FUZZ_CHECK(matched.back() != U'.' && matched.back() != U'-');
        FUZZ_CHECK(matched.find(U'-', 1) == TTextView::npos);
        FUZZ_CHECK(matched.find(U"..") == TTextView::npos);
        FUZZ_CHECK(matched.front() != U'.');
        if (part.Kind == TPartKind::pkDigit)
            FUZZ_CHECK(static_cast<std::int32_t>(matched.size()) == part.Count);
        break;
    case TPartKind::pkText:
        if (lastPart)
            FUZZ_CHECK(c.Pos + c.Len - 1 == static_cast<std::int32_t>(text.size()));
        else
            FUZZ_CHECK(c.Len >= 1);
        break;
    case TPartKind::pkNone:
        FUZZ_CHECK(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TFieldReader input(fuzz::Bytes(data, size));
    const std::uint8_t switches = input.Byte();
    const bool ownBounds = (switches & 64) != 0;
    const auto startByte = static_cast<std::int8_t>(ownBounds ? input.Byte() : 1);
    const auto endOffset = static_cast<std::int8_t>(ownBounds ? input.Byte() : 0);
    const auto maxResults = static_cast<std::int8_t>(ownBounds ? input.Byte() : 0);

    TZbSearchEngine engine;
    engine.SetUseWildcards((switches & 1) != 0);
    engine.SetUseVars((switches & 2) != 0);
    engine.SetUseParams((switches & 4) != 0);
    engine.SetMatchCase((switches & 8) != 0);
    engine.SetWholeWords((switches & 16) != 0);
    if ((switches & 32) != 0) {
        engine.SetLetterJoker(input.Text(MaxMarker));
        engine.SetTextJoker(input.Text(MaxMarker));
        engine.SetDigitJoker(input.Text(MaxMarker));
        engine.SetNumberJoker(input.Text(MaxMarker));
        engine.SetVariableStart(input.Text(MaxMarker));
        engine.SetVariableEnd(input.Text(MaxMarker));
    }
    const bool edited = (switches & 128) != 0;
    const std::string_view edits = edited ? input.Field() : std::string_view();
    if (edited)
        engine.SetOnGenerateString([edits](TSearchString& sender) { EditParts(sender, edits); });

    engine.SetFindWhat(input.Text(MaxPattern));
    const TText text = input.Text(MaxText);
    engine.AssignText(text);
    engine.SetReplaceWith(input.Text(MaxTemplate));
    engine.SetParameterKeys(StandardParameterKeys());
    engine.Params().SyncKeys(engine.ParameterKeys());
    for (int i = 0; i < engine.Params().Count() && !input.Empty(); ++i)
        engine.Params().Item(i)->Value = input.Text(MaxValue);
    for (int i = 0; i < MaxExtraParams && !input.Empty(); ++i) {
        const TText key = input.Text(MaxMarker);
        engine.Params().Add(key, input.Text(MaxValue));
    }

    const auto length = static_cast<std::int32_t>(text.size());
    if (ownBounds) {
        engine.SetSearchStart(startByte);
        engine.SetSearchEnd(length + endOffset);
        engine.SetMaxResults(maxResults);
    }
    FUZZ_CHECK(engine.SearchStart() == (ownBounds ? startByte : 1));
    const std::int32_t first = std::max<std::int32_t>(engine.SearchStart(), 1);
    const std::int32_t last = std::min(engine.SearchEnd(), length);

    engine.Search();
    const TText markers[] = {engine.LetterJoker(), engine.TextJoker(),     engine.DigitJoker(),
                             engine.NumberJoker(), engine.VariableStart(), engine.VariableEnd()};
    if (std::any_of(std::begin(markers), std::end(markers),
                    [](const TText& marker) { return marker.empty(); })) {
        // Nothing was searched, and a new engine had nothing to keep.
        FUZZ_CHECK(engine.Count() == 0);
        return 0;
    }

    const std::vector<TPart> parts = engine.Pattern().Parts();
    const std::vector<TResult> results = engine.Results().Items();
    FUZZ_CHECK(engine.Count() == static_cast<int>(results.size()));
    if (engine.MaxResults() > 0)
        FUZZ_CHECK(engine.Count() <= engine.MaxResults());
    FUZZ_CHECK(parts.empty() ? results.empty() : true);

    std::int32_t searchedFrom = first;
    for (const TResult& r : results) {
        FUZZ_CHECK(r.Pos >= searchedFrom);
        FUZZ_CHECK(r.Pos <= last);
        FUZZ_CHECK(r.Len >= (edited ? 0 : 1));
        FUZZ_CHECK(static_cast<std::int64_t>(r.Pos) + r.Len - 1 <= length);
        searchedFrom = r.Pos + std::max<std::int32_t>(r.Len, 1);
        if (engine.WholeWords())
            FUZZ_CHECK(r.WholeWord);
        CheckWordBorders(r, text);

        FUZZ_CHECK(r.Captures.size() == parts.size());
        std::int64_t at = r.Pos;
        std::int64_t sum = 0;
        for (std::size_t k = 0; k < r.Captures.size(); ++k) {
            const TCapture& c = r.Captures[k];
            FUZZ_CHECK(c.Kind == parts[k].Kind);
            FUZZ_CHECK(c.Name == parts[k].Name);
            FUZZ_CHECK(c.Pos == at);
            FUZZ_CHECK(c.Len >= 0);
            if (!edited)
                CheckCompiledCapture(c, parts[k], k + 1 == parts.size(), text, engine.MatchCase());
            at += c.Len;
            sum += c.Len;
        }
        FUZZ_CHECK(sum == r.Len);
    }

    // Failures are remembered, so no (position, part) pair is worked on again and again.
    const std::int64_t bound = 4 * static_cast<std::int64_t>(length + 2) * (length + 2) *
                                   (static_cast<std::int64_t>(parts.size()) + 1) +
                               64;
    FUZZ_CHECK(engine.LastSearchSteps() <= bound);

    if (text.size() <= ReferenceText && parts.size() <= ReferenceParts) {
        testing_support::TReferenceMatcher reference(text, engine.SearchEnd(), engine.MatchCase(),
                                                     parts, ReferenceBudget);
        if (const auto expected =
                reference.Search(engine.SearchStart(), engine.WholeWords(), engine.MaxResults()))
            FUZZ_CHECK(*expected == results);
    }

    // A second search over the same text, with everything warm, finds the same.
    auto searchAgain = [&] {
        engine.AssignText(text);
        if (ownBounds) {
            engine.SetSearchStart(startByte);
            engine.SetSearchEnd(length + endOffset);
        }
        engine.Search();
    };
    searchAgain();
    FUZZ_CHECK(engine.Results().Items() == results);

    // Replace: the rules' text, the results kept.
    std::vector<TParam> params;
    for (int i = 0; i < engine.Params().Count(); ++i)
        params.push_back(*engine.Params().Item(i));
    const TText expanded = testing_support::ReferenceExpand(params, engine.ReplaceWith());
    FUZZ_CHECK(engine.Params().Expand(engine.ReplaceWith()) == expanded);
    const TText templ = engine.UseParams() ? expanded : engine.ReplaceWith();
    for (std::size_t i = 0; i < results.size() && i < 4; ++i)
        FUZZ_CHECK(engine.ExpandVars(results[i], templ) ==
                   testing_support::ReferenceExpandVars(
                       results[i], templ, text, engine.VariableStart(), engine.VariableEnd()));
    engine.Replace();
    FUZZ_CHECK(engine.Results().Items() == results);
    const TText expected =
        results.empty() ? text
                        : testing_support::ReferenceReplace(
                              results, text, templ, engine.VariableStart(), engine.VariableEnd());
    FUZZ_CHECK(engine.Text() == expected);
    FUZZ_CHECK(engine.SearchStart() == (results.empty() && ownBounds ? startByte : 1));
    if (!results.empty())
        FUZZ_CHECK(engine.SearchEnd() == static_cast<std::int32_t>(expected.size()));
    // And once more, with the template split kept from the first.
    if (!results.empty()) {
        searchAgain();
        engine.Replace();
        FUZZ_CHECK(engine.Text() == expected);
    }

    // Results added by hand may lie anywhere, captures too: Replace still gives a text, of no
    // more than the text and, per result, the template with every group the whole text.
    if (edited) {
        engine.ClearResults();
        for (std::size_t i = 0; i + 2 < edits.size(); i += 3) {
            TResult r;
            r.Pos = static_cast<std::int8_t>(edits[i]);
            r.Len = static_cast<std::int8_t>(edits[i + 1]);
            r.Captures.push_back({TPartKind::pkText, U"x", static_cast<std::int8_t>(edits[i + 2]),
                                  static_cast<std::int8_t>(edits[i + 1])});
            engine.AddResult(r);
        }
        engine.AssignText(text);
        engine.Replace();
        const std::size_t limit = text.size() + static_cast<std::size_t>(engine.Count()) *
                                                    (templ.size() * (text.size() + 1));
        FUZZ_CHECK(engine.Text().size() <= limit);
    }
    return 0;
}
