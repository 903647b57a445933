#pragma once

// The pattern engine: the one interface through which names are searched and rewritten. It
// holds the text, the pattern and its compiled form, the replacement template, the markers and
// switches of the pattern language, the results of the last search and the parameter list.
// It is used by one thread at a time and locks nothing.

#include "engine/Matcher.h"
#include "engine/Params.h"
#include "engine/Results.h"
#include "engine/SearchString.h"
#include "text/Text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TZbSearchEngine {
public:
    using TNotifyEvent = std::function<void(TZbSearchEngine& sender)>;
    using TPatternEvent = std::function<void(TSearchString& sender)>;

    TZbSearchEngine();
    TZbSearchEngine(const TZbSearchEngine&) = delete;
    TZbSearchEngine& operator=(const TZbSearchEngine&) = delete;

    // Fires OnTextChange first, then stores the text and sets SearchStart to 1 and SearchEnd
    // to its length.
    const TText& Text() const { return text_; }
    void SetText(TText value);
    // The same, copying value into the text held, whose room it reuses: for one text after
    // another.
    void AssignText(TTextView value);
    // Fires OnFindWhatChange first, then stores the pattern and compiles it into Pattern.
    const TText& FindWhat() const { return findWhat_; }
    void SetFindWhat(TText value);
    // Fires OnReplaceWithChange first, then stores the template.
    const TText& ReplaceWith() const { return replaceWith_; }
    void SetReplaceWith(TText value);

    // The number of results of the last search.
    int Count() const { return results_.Count(); }

    const TText& LetterJoker() const { return settings_.LetterJoker; }
    void SetLetterJoker(TText value) {
        settings_.LetterJoker = std::move(value);
        Changed();
    }
    const TText& TextJoker() const { return settings_.TextJoker; }
    void SetTextJoker(TText value) {
        settings_.TextJoker = std::move(value);
        Changed();
    }
    const TText& DigitJoker() const { return settings_.DigitJoker; }
    void SetDigitJoker(TText value) {
        settings_.DigitJoker = std::move(value);
        Changed();
    }
    const TText& NumberJoker() const { return settings_.NumberJoker; }
    void SetNumberJoker(TText value) {
        settings_.NumberJoker = std::move(value);
        Changed();
    }
    bool MatchCase() const { return matchCase_; }
    void SetMatchCase(bool value) { matchCase_ = value; }
    bool WholeWords() const { return wholeWords_; }
    void SetWholeWords(bool value) { wholeWords_ = value; }
    // The first position at which an occurrence may start and the last position considered.
    // Any values are safe: the search is held to the text.
    std::int32_t SearchStart() const { return searchStart_; }
    void SetSearchStart(std::int32_t value) { searchStart_ = value; }
    std::int32_t SearchEnd() const { return searchEnd_; }
    void SetSearchEnd(std::int32_t value) { searchEnd_ = value; }
    // Stop after this many results; 0 means no limit.
    std::int32_t MaxResults() const { return maxResults_; }
    void SetMaxResults(std::int32_t value) { maxResults_ = value; }
    const TText& VariableStart() const { return settings_.VariableStart; }
    void SetVariableStart(TText value) {
        settings_.VariableStart = std::move(value);
        Changed();
    }
    const TText& VariableEnd() const { return settings_.VariableEnd; }
    void SetVariableEnd(TText value) {
        settings_.VariableEnd = std::move(value);
        Changed();
    }
    // Assigning copies the list into the engine's own.
    const std::vector<TText>& ParameterKeys() const { return parameterKeys_; }
    void SetParameterKeys(const std::vector<TText>& keys) { parameterKeys_ = keys; }
    bool UseWildcards() const { return settings_.UseWildcards; }
    void SetUseWildcards(bool value) {
        settings_.UseWildcards = value;
        Changed();
    }
    bool UseParams() const { return useParams_; }
    void SetUseParams(bool value) {
        useParams_ = value;
        Changed();
    }
    bool UseVars() const { return settings_.UseVars; }
    void SetUseVars(bool value) {
        settings_.UseVars = value;
        Changed();
    }

    // Events. The sender is the engine, but for OnGenerateString, whose sender is Pattern.
    const TNotifyEvent& OnTextChange() const { return onTextChange_; }
    void SetOnTextChange(TNotifyEvent handler) { onTextChange_ = std::move(handler); }
    const TNotifyEvent& OnFindWhatChange() const { return onFindWhatChange_; }
    void SetOnFindWhatChange(TNotifyEvent handler) { onFindWhatChange_ = std::move(handler); }
    const TNotifyEvent& OnReplaceWithChange() const { return onReplaceWithChange_; }
    void SetOnReplaceWithChange(TNotifyEvent handler) { onReplaceWithChange_ = std::move(handler); }
    // After every compilation of the pattern.
    const TPatternEvent& OnGenerateString() const { return onGenerateString_; }
    void SetOnGenerateString(TPatternEvent handler) { onGenerateString_ = std::move(handler); }
    // Any of the six events has a handler.
    bool HasEventHandlers() const {
        return onTextChange_ || onFindWhatChange_ || onReplaceWithChange_ || onGenerateString_ ||
               onBegSearch_ || onEndSearch_;
    }
    // In Search, after the compilation and before the old results are removed.
    const TNotifyEvent& OnBegSearch() const { return onBegSearch_; }
    void SetOnBegSearch(TNotifyEvent handler) { onBegSearch_ = std::move(handler); }
    // At the end of Search.
    const TNotifyEvent& OnEndSearch() const { return onEndSearch_; }
    void SetOnEndSearch(TNotifyEvent handler) { onEndSearch_ = std::move(handler); }

    // Finds every occurrence of FindWhat in Text, from SearchStart to SearchEnd, into Results.
    // Does nothing, not even fire an event, while any of the six markers is empty.
    void Search();
    // Replaces every occurrence in Results by its expanded replacement; the results stay.
    // Without results it leaves Text alone and fires nothing.
    void Replace();

    TResult GetResult(int i) const { return results_.Get(i); }
    void AddResult(const TResult& result) { results_.Add(result); }
    void ClearResults() { results_.Clear(); }

    // text with every variable reference replaced by what r captured under its name.
    TText ExpandVars(const TResult& r, TTextView text) const;
    // What r captured under name (ASCII letters folded), read from Text; none without such a
    // capture.
    std::optional<TText> LookupCapture(const TResult& r, TTextView name) const;

    TResults& Results() { return results_; }
    const TResults& Results() const { return results_; }
    TSearchString& Pattern() { return pattern_; }
    const TSearchString& Pattern() const { return pattern_; }
    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }

    // The markers and switches the compiler reads.
    TPatternSettings PatternSettings() const { return settings_; }

    // The work of the last search that ran, in matcher steps.
    std::int64_t LastSearchSteps() const { return lastSearchSteps_; }

private:
    // Counts every assignment of the pattern, the template, a marker or a switch, so that
    // what was built from them is known to be current without comparing them.
    void Changed() { ++version_; }
    // After a new text is stored: the search covers it whole.
    void TextStored();
    void CompilePattern();

    TText text_;
    TText findWhat_;
    TText replaceWith_;
    // The markers and the two switches of the compiler, kept as the compiler reads them.
    TPatternSettings settings_;
    bool matchCase_ = false;
    bool wholeWords_ = false;
    std::int32_t searchStart_ = 1;
    std::int32_t searchEnd_ = 0;
    std::int32_t maxResults_ = 0;
    std::vector<TText> parameterKeys_;
    bool useParams_ = false;

    TNotifyEvent onTextChange_;
    TNotifyEvent onFindWhatChange_;
    TNotifyEvent onReplaceWithChange_;
    TPatternEvent onGenerateString_;
    TNotifyEvent onBegSearch_;
    TNotifyEvent onEndSearch_;

    TResults results_;
    TSearchString pattern_;
    TParams params_;
    std::int64_t lastSearchSteps_ = 0;
    std::uint64_t version_ = 0;
    // The version the parts were compiled at, and the parts' revision right after.
    std::uint64_t compiledVersion_ = ~std::uint64_t{0};
    std::uint64_t compiledRevision_ = 0;

    // The replacement template as Replace last split it: where a variable group begins, what
    // it names and how many characters it takes. Kept while the template and the variable
    // markers stay the same, which over a list is every entry.
    struct TTemplateGroup {
        std::size_t At = 0; // 0-based
        std::size_t Consumed = 0;
        TText Name;
    };
    void SplitTemplate(TText templ);
    void AppendExpanded(const TResult& r, TText& out) const;
    bool templateSplit_ = false;
    std::uint64_t splitVersion_ = 0;
    TText splitTemplate_;
    std::vector<TTemplateGroup> templateGroups_;
    TText value_;    // one expanded replacement, reused
    TText replaced_; // the text being rewritten by Replace, swapped with Text at the end

    TMatcherScratch matcherScratch_;
};
