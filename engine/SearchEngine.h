#pragma once

// The pattern engine: the one interface through which names are searched and rewritten. It
// holds the text, the pattern and its compiled form, the replacement template, the markers and
// switches of the pattern language, the results of the last search and the parameter list.
// It is used by one thread at a time and locks nothing.

#include "engine/Matcher.h"
#include "engine/Params.h"
#include "engine/Results.h"
#include "engine/SearchString.h"
#include "engine/TemplateGroups.h"
#include "text/Text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace morwick::engine {

class SearchEngine {
public:
    using NotifyEvent = std::function<void(SearchEngine& sender)>;
    using PatternEvent = std::function<void(SearchString& sender)>;

    SearchEngine();
    SearchEngine(const SearchEngine&) = delete;
    SearchEngine& operator=(const SearchEngine&) = delete;

    // Fires onTextChange first, then stores the text and sets searchStart to 1 and searchEnd
    // to its length.
    const Text& text() const { return m_text; }
    void setText(Text value);
    // The same, copying value into the text held, whose room it reuses: for one text after
    // another.
    void assignText(TextView value);
    // Fires onFindWhatChange first, then stores the pattern and compiles it into Pattern.
    const Text& findWhat() const { return m_findWhat; }
    void setFindWhat(Text value);
    // Fires onReplaceWithChange first, then stores the template.
    const Text& replaceWith() const { return m_replaceWith; }
    void setReplaceWith(Text value);

    // The number of results of the last search.
    int count() const { return m_results.count(); }

    const Text& letterJoker() const { return m_settings.letterJoker; }
    void setLetterJoker(Text value) {
        m_settings.letterJoker = std::move(value);
        changed();
    }
    const Text& textJoker() const { return m_settings.textJoker; }
    void setTextJoker(Text value) {
        m_settings.textJoker = std::move(value);
        changed();
    }
    const Text& digitJoker() const { return m_settings.digitJoker; }
    void setDigitJoker(Text value) {
        m_settings.digitJoker = std::move(value);
        changed();
    }
    const Text& numberJoker() const { return m_settings.numberJoker; }
    void setNumberJoker(Text value) {
        m_settings.numberJoker = std::move(value);
        changed();
    }
    bool matchCase() const { return m_matchCase; }
    void setMatchCase(bool value) { m_matchCase = value; }
    bool wholeWords() const { return m_wholeWords; }
    void setWholeWords(bool value) { m_wholeWords = value; }
    // The first position at which an occurrence may start and the last position considered.
    // Any values are safe: the search is held to the text.
    std::int32_t searchStart() const { return m_searchStart; }
    void setSearchStart(std::int32_t value) { m_searchStart = value; }
    std::int32_t searchEnd() const { return m_searchEnd; }
    void setSearchEnd(std::int32_t value) { m_searchEnd = value; }
    // Stop after this many results; 0 means no limit.
    std::int32_t maxResults() const { return m_maxResults; }
    void setMaxResults(std::int32_t value) { m_maxResults = value; }
    const Text& variableStart() const { return m_settings.variableStart; }
    void setVariableStart(Text value) {
        m_settings.variableStart = std::move(value);
        changed();
    }
    const Text& variableEnd() const { return m_settings.variableEnd; }
    void setVariableEnd(Text value) {
        m_settings.variableEnd = std::move(value);
        changed();
    }
    // Assigning copies the list into the engine's own.
    const std::vector<Text>& parameterKeys() const { return m_parameterKeys; }
    void setParameterKeys(const std::vector<Text>& keys) { m_parameterKeys = keys; }
    bool useWildcards() const { return m_settings.useWildcards; }
    void setUseWildcards(bool value) {
        m_settings.useWildcards = value;
        changed();
    }
    bool useParams() const { return m_useParams; }
    void setUseParams(bool value) {
        m_useParams = value;
        changed();
    }
    bool useVars() const { return m_settings.useVars; }
    void setUseVars(bool value) {
        m_settings.useVars = value;
        changed();
    }

    // Events. The sender is the engine, but for onGenerateString, whose sender is Pattern.
    const NotifyEvent& onTextChange() const { return m_onTextChange; }
    void setOnTextChange(NotifyEvent handler) { m_onTextChange = std::move(handler); }
    const NotifyEvent& onFindWhatChange() const { return m_onFindWhatChange; }
    void setOnFindWhatChange(NotifyEvent handler) { m_onFindWhatChange = std::move(handler); }
    const NotifyEvent& onReplaceWithChange() const { return m_onReplaceWithChange; }
    void setOnReplaceWithChange(NotifyEvent handler) { m_onReplaceWithChange = std::move(handler); }
    // After every compilation of the pattern.
    const PatternEvent& onGenerateString() const { return m_onGenerateString; }
    void setOnGenerateString(PatternEvent handler) { m_onGenerateString = std::move(handler); }
    // Any of the six events has a handler.
    bool hasEventHandlers() const {
        return m_onTextChange || m_onFindWhatChange || m_onReplaceWithChange ||
               m_onGenerateString || m_onBegSearch || m_onEndSearch;
    }
    // In Search, after the compilation and before the old results are removed.
    const NotifyEvent& onBegSearch() const { return m_onBegSearch; }
    void setOnBegSearch(NotifyEvent handler) { m_onBegSearch = std::move(handler); }
    // At the end of Search.
    const NotifyEvent& onEndSearch() const { return m_onEndSearch; }
    void setOnEndSearch(NotifyEvent handler) { m_onEndSearch = std::move(handler); }

    // Finds every occurrence of findWhat in Text, from searchStart to searchEnd, into Results.
    // Does nothing, not even fire an event, while any of the six markers is empty.
    void search();
    // Replaces every occurrence in Results by its expanded replacement; the results stay.
    // Without results it leaves Text alone and fires nothing.
    void replace();

    Result getResult(int i) const { return m_results.get(i); }
    void addResult(const Result& result) { m_results.add(result); }
    void clearResults() { m_results.clear(); }

    // text with every variable reference replaced by what r captured under its name.
    Text expandVars(const Result& r, TextView text) const;
    // What r captured under name (ASCII letters folded), read from Text; none without such a
    // capture.
    std::optional<Text> lookupCapture(const Result& r, TextView name) const;

    Results& results() { return m_results; }
    const Results& results() const { return m_results; }
    SearchString& pattern() { return m_pattern; }
    const SearchString& pattern() const { return m_pattern; }
    Params& params() { return m_params; }
    const Params& params() const { return m_params; }

    // The markers and switches the compiler reads.
    PatternSettings patternSettings() const { return m_settings; }

    // The work of the last search that ran, in matcher steps.
    std::int64_t lastSearchSteps() const { return m_lastSearchSteps; }

private:
    // Counts every assignment of the pattern, the template, a marker or a switch, so that
    // what was built from them is known to be current without comparing them.
    void changed() { ++m_version; }
    // After a new text is stored: the search covers it whole.
    void textStored();
    void compilePattern();

    Text m_text;
    Text m_findWhat;
    Text m_replaceWith;
    // The markers and the two switches of the compiler, kept as the compiler reads them.
    PatternSettings m_settings;
    bool m_matchCase = false;
    bool m_wholeWords = false;
    std::int32_t m_searchStart = 1;
    std::int32_t m_searchEnd = 0;
    std::int32_t m_maxResults = 0;
    std::vector<Text> m_parameterKeys;
    bool m_useParams = false;

    NotifyEvent m_onTextChange;
    NotifyEvent m_onFindWhatChange;
    NotifyEvent m_onReplaceWithChange;
    PatternEvent m_onGenerateString;
    NotifyEvent m_onBegSearch;
    NotifyEvent m_onEndSearch;

    Results m_results;
    SearchString m_pattern;
    Params m_params;
    std::int64_t m_lastSearchSteps = 0;
    std::uint64_t m_version = 0;
    // The version the parts were compiled at, and the parts' revision right after.
    std::uint64_t m_compiledVersion = ~std::uint64_t{0};
    std::uint64_t m_compiledRevision = 0;

    // The replacement template as Replace last split it. Kept while the template and the
    // variable markers stay the same, which over a list is every entry.
    void splitTemplate(Text templ);
    // templ, split into groups, expanded for r.
    void appendExpanded(const Result& r, TextView templ, const std::vector<TemplateGroup>& groups,
                        Text& out) const;
    bool m_templateSplit = false;
    std::uint64_t m_splitVersion = 0;
    Text m_splitTemplate;
    std::vector<TemplateGroup> m_templateGroups;
    Text m_value;    // one expanded replacement, reused
    Text m_replaced; // the text being rewritten by Replace, swapped with Text at the end

    MatcherScratch m_matcherScratch;
};

} // namespace morwick::engine
