// Search and replace through the engine with any markers, switches, bounds, texts, templates
// and parameter values, and with parts changed by an onGenerateString handler.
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
// Input: a byte of switches (1 useWildcards, 2 useVars, 4 useParams, 8 matchCase,
// 16 wholeWords, 32 own markers, 64 own bounds, 128 part edits); with 64 three bytes: the
// search start, the search end as an offset from the text's length and maxResults (each a
// signed byte); then NUL-separated fields: with 32 the six markers, with 128 the part edits
// (triples of bytes, see editParts), then the pattern, the text, the template, the ten standard
// parameter values and further key and value pairs.

#include "FuzzInput.h"
#include "engine/SearchEngine.h"
#include "support/ReferenceMatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace morwick;
using namespace morwick::engine;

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
void editParts(SearchString& pattern, std::string_view edits) {
    for (std::size_t i = 0; i + 2 < edits.size(); i += 3) {
        const auto a = static_cast<std::uint8_t>(edits[i + 1]);
        // Field bytes are never zero: count b - 1 reaches 0.
        const auto b = static_cast<std::int8_t>(edits[i + 2] - 1);
        switch (static_cast<std::uint8_t>(edits[i]) % 3) {
        case 0:
            pattern.deletePart(a % (pattern.partCount() + 2) - 1);
            break;
        case 1: {
            Part part;
            part.kind = static_cast<PartKind>(a % 6);
            part.count = b;
            if (part.kind == PartKind::pkLiteral)
                part.text = Text(static_cast<std::size_t>(b & 3), U"a-1 "[(a >> 3) & 3]);
            if ((a & 0x40) != 0)
                part.name = U"x";
            pattern.addPart(part);
            break;
        }
        default:
            pattern.clear();
            break;
        }
    }
}

bool isNumberChar(Char c) {
    return (c >= U'0' && c <= U'9') || c == U'.' || c == U'-';
}

void checkWordBorders(const Result& r, TextView text) {
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = 1;
    for (std::int32_t j = r.pos - 1; j >= 1; --j) {
        const Char c = text[static_cast<std::size_t>(j - 1)];
        if (c == U' ' || c == U'\n') {
            start = j + 1;
            break;
        }
    }
    std::int32_t end = length;
    for (std::int32_t j = r.pos + r.len; j <= length; ++j) {
        const Char c = text[static_cast<std::size_t>(j - 1)];
        if (c == U' ' || c == U'\r') {
            end = j - 1;
            break;
        }
    }
    FUZZ_CHECK(r.wordStart == start);
    FUZZ_CHECK(r.wordEnd == end);
    FUZZ_CHECK(r.wholeWord == (r.pos == start && r.pos + r.len - 1 == end));
}

// What a part of a compiled pattern can have matched.
void checkCompiledCapture(const Capture& c, const Part& part, bool lastPart, TextView text,
                          bool matchCase) {
    const TextView matched =
        text.substr(static_cast<std::size_t>(c.pos - 1), static_cast<std::size_t>(c.len));
    switch (part.kind) {
    case PartKind::pkLiteral:
        FUZZ_CHECK(matched.size() == part.text.size());
        for (std::size_t i = 0; i < matched.size(); ++i) {
            auto fold = [&](Char x) { return !matchCase && x >= U'a' && x <= U'z' ? x - 32 : x; };
            FUZZ_CHECK(fold(matched[i]) == fold(part.text[i]));
        }
        break;
    case PartKind::pkLetter: {
        const auto breaks = std::count_if(matched.begin(), matched.end(),
                                          [](Char x) { return x == U'\r' || x == U'\n'; });
        FUZZ_CHECK(static_cast<std::int64_t>(matched.size()) - breaks == part.count);
        FUZZ_CHECK(matched.empty() || (matched.back() != U'\r' && matched.back() != U'\n'));
        break;
    }
    case PartKind::pkDigit:
    case PartKind::pkNumber:
        FUZZ_CHECK(!matched.empty());
        FUZZ_CHECK(std::all_of(matched.begin(), matched.end(), isNumberChar));
        FUZZ_CHECK(matched.back() != U'.' && matched.back() != U'-');
        FUZZ_CHECK(matched.find(U'-', 1) == TextView::npos);
        FUZZ_CHECK(matched.find(U"..") == TextView::npos);
        FUZZ_CHECK(matched.front() != U'.');
        if (part.kind == PartKind::pkDigit)
            FUZZ_CHECK(static_cast<std::int32_t>(matched.size()) == part.count);
        break;
    case PartKind::pkText:
        if (lastPart)
            FUZZ_CHECK(c.pos + c.len - 1 == static_cast<std::int32_t>(text.size()));
        else
            FUZZ_CHECK(c.len >= 1);
        break;
    case PartKind::pkNone:
        FUZZ_CHECK(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FieldReader input(fuzz::bytes(data, size));
    const std::uint8_t switches = input.byte();
    const bool ownBounds = (switches & 64) != 0;
    const auto startByte = static_cast<std::int8_t>(ownBounds ? input.byte() : 1);
    const auto endOffset = static_cast<std::int8_t>(ownBounds ? input.byte() : 0);
    const auto maxResults = static_cast<std::int8_t>(ownBounds ? input.byte() : 0);

    SearchEngine engine;
    engine.setUseWildcards((switches & 1) != 0);
    engine.setUseVars((switches & 2) != 0);
    engine.setUseParams((switches & 4) != 0);
    engine.setMatchCase((switches & 8) != 0);
    engine.setWholeWords((switches & 16) != 0);
    if ((switches & 32) != 0) {
        engine.setLetterJoker(input.text(MaxMarker));
        engine.setTextJoker(input.text(MaxMarker));
        engine.setDigitJoker(input.text(MaxMarker));
        engine.setNumberJoker(input.text(MaxMarker));
        engine.setVariableStart(input.text(MaxMarker));
        engine.setVariableEnd(input.text(MaxMarker));
    }
    const bool edited = (switches & 128) != 0;
    const std::string_view edits = edited ? input.field() : std::string_view();
    if (edited)
        engine.setOnGenerateString([edits](SearchString& sender) { editParts(sender, edits); });

    engine.setFindWhat(input.text(MaxPattern));
    const Text text = input.text(MaxText);
    engine.assignText(text);
    engine.setReplaceWith(input.text(MaxTemplate));
    engine.setParameterKeys(standardParameterKeys());
    engine.params().syncKeys(engine.parameterKeys());
    for (int i = 0; i < engine.params().count() && !input.empty(); ++i)
        engine.params().item(i)->value = input.text(MaxValue);
    for (int i = 0; i < MaxExtraParams && !input.empty(); ++i) {
        const Text key = input.text(MaxMarker);
        engine.params().add(key, input.text(MaxValue));
    }

    const auto length = static_cast<std::int32_t>(text.size());
    if (ownBounds) {
        engine.setSearchStart(startByte);
        engine.setSearchEnd(length + endOffset);
        engine.setMaxResults(maxResults);
    }
    FUZZ_CHECK(engine.searchStart() == (ownBounds ? startByte : 1));
    const std::int32_t first = std::max<std::int32_t>(engine.searchStart(), 1);
    const std::int32_t last = std::min(engine.searchEnd(), length);

    engine.search();
    const Text markers[] = {engine.letterJoker(), engine.textJoker(),     engine.digitJoker(),
                            engine.numberJoker(), engine.variableStart(), engine.variableEnd()};
    if (std::any_of(std::begin(markers), std::end(markers),
                    [](const Text& marker) { return marker.empty(); })) {
        // Nothing was searched, and a new engine had nothing to keep.
        FUZZ_CHECK(engine.count() == 0);
        return 0;
    }

    const std::vector<Part> parts = engine.pattern().parts();
    const std::vector<Result> theResults = engine.results().items();
    FUZZ_CHECK(engine.count() == static_cast<int>(theResults.size()));
    if (engine.maxResults() > 0)
        FUZZ_CHECK(engine.count() <= engine.maxResults());
    FUZZ_CHECK(parts.empty() ? theResults.empty() : true);

    std::int32_t searchedFrom = first;
    for (const Result& r : theResults) {
        FUZZ_CHECK(r.pos >= searchedFrom);
        FUZZ_CHECK(r.pos <= last);
        FUZZ_CHECK(r.len >= (edited ? 0 : 1));
        FUZZ_CHECK(static_cast<std::int64_t>(r.pos) + r.len - 1 <= length);
        searchedFrom = r.pos + std::max<std::int32_t>(r.len, 1);
        if (engine.wholeWords())
            FUZZ_CHECK(r.wholeWord);
        checkWordBorders(r, text);

        FUZZ_CHECK(r.captures.size() == parts.size());
        std::int64_t at = r.pos;
        std::int64_t sum = 0;
        for (std::size_t k = 0; k < r.captures.size(); ++k) {
            const Capture& c = r.captures[k];
            FUZZ_CHECK(c.kind == parts[k].kind);
            FUZZ_CHECK(c.name == parts[k].name);
            FUZZ_CHECK(c.pos == at);
            FUZZ_CHECK(c.len >= 0);
            if (!edited)
                checkCompiledCapture(c, parts[k], k + 1 == parts.size(), text, engine.matchCase());
            at += c.len;
            sum += c.len;
        }
        FUZZ_CHECK(sum == r.len);
    }

    // Failures are remembered, so no (position, part) pair is worked on again and again.
    const std::int64_t bound = 4 * static_cast<std::int64_t>(length + 2) * (length + 2) *
                                   (static_cast<std::int64_t>(parts.size()) + 1) +
                               64;
    FUZZ_CHECK(engine.lastSearchSteps() <= bound);

    if (text.size() <= ReferenceText && parts.size() <= ReferenceParts) {
        testing_support::ReferenceMatcher reference(text, engine.searchEnd(), engine.matchCase(),
                                                    parts, ReferenceBudget);
        if (const auto expected =
                reference.search(engine.searchStart(), engine.wholeWords(), engine.maxResults()))
            FUZZ_CHECK(*expected == theResults);
    }

    // A second search over the same text, with everything warm, finds the same.
    auto searchAgain = [&] {
        engine.assignText(text);
        if (ownBounds) {
            engine.setSearchStart(startByte);
            engine.setSearchEnd(length + endOffset);
        }
        engine.search();
    };
    searchAgain();
    FUZZ_CHECK(engine.results().items() == theResults);

    // Replace: the rules' text, the results kept.
    std::vector<Param> params;
    for (int i = 0; i < engine.params().count(); ++i)
        params.push_back(*engine.params().item(i));
    const Text expanded = testing_support::referenceExpand(params, engine.replaceWith());
    FUZZ_CHECK(engine.params().expand(engine.replaceWith()) == expanded);
    const Text templ = engine.useParams() ? expanded : engine.replaceWith();
    for (std::size_t i = 0; i < theResults.size() && i < 4; ++i)
        FUZZ_CHECK(engine.expandVars(theResults[i], templ) ==
                   testing_support::referenceExpandVars(
                       theResults[i], templ, text, engine.variableStart(), engine.variableEnd()));
    engine.replace();
    FUZZ_CHECK(engine.results().items() == theResults);
    const Text expected =
        theResults.empty()
            ? text
            : testing_support::referenceReplace(theResults, text, templ, engine.variableStart(),
                                                engine.variableEnd());
    FUZZ_CHECK(engine.text() == expected);
    FUZZ_CHECK(engine.searchStart() == (theResults.empty() && ownBounds ? startByte : 1));
    if (!theResults.empty())
        FUZZ_CHECK(engine.searchEnd() == static_cast<std::int32_t>(expected.size()));
    // And once more, with the template split kept from the first.
    if (!theResults.empty()) {
        searchAgain();
        engine.replace();
        FUZZ_CHECK(engine.text() == expected);
    }

    // Results added by hand may lie anywhere, captures too: Replace still gives a text, of no
    // more than the text and, per result, the template with every group the whole text.
    if (edited) {
        engine.clearResults();
        for (std::size_t i = 0; i + 2 < edits.size(); i += 3) {
            Result r;
            r.pos = static_cast<std::int8_t>(edits[i]);
            r.len = static_cast<std::int8_t>(edits[i + 1]);
            r.captures.push_back({PartKind::pkText, U"x", static_cast<std::int8_t>(edits[i + 2]),
                                  static_cast<std::int8_t>(edits[i + 1])});
            engine.addResult(r);
        }
        engine.assignText(text);
        engine.replace();
        const std::size_t limit = text.size() + static_cast<std::size_t>(engine.count()) *
                                                    (templ.size() * (text.size() + 1));
        FUZZ_CHECK(engine.text().size() <= limit);
    }
    return 0;
}
