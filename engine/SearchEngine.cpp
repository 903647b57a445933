#include "engine/SearchEngine.h"

#include "engine/Matcher.h"
#include "text/TextTools.h"

#include <algorithm>
#include <limits>

namespace morwick::engine {

namespace {

// A copy runs, so that a handler may reassign its own event.
template <typename Event, typename Sender> void fire(const Event& event, Sender& sender) {
    if (event) {
        const Event handler = event;
        handler(sender);
    }
}

// sameTextAscii inlined, for the names of a template's groups, compared for every result.
bool sameNameAscii(TextView a, TextView b) {
    if (a.size() != b.size())
        return false;
    const auto fold = [](Char c) { return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

} // namespace

SearchEngine::SearchEngine() : m_pattern(this) {}

void SearchEngine::setText(Text value) {
    fire(m_onTextChange, *this);
    m_text = std::move(value);
    textStored();
}

void SearchEngine::assignText(TextView value) {
    if (m_onTextChange) {
        // The handler may change the text value looks at.
        setText(Text(value));
        return;
    }
    m_text.assign(value);
    textStored();
}

void SearchEngine::textStored() {
    m_searchStart = 1;
    m_searchEnd = static_cast<std::int32_t>(
        std::min<std::size_t>(m_text.size(), std::numeric_limits<std::int32_t>::max()));
}

void SearchEngine::setFindWhat(Text value) {
    fire(m_onFindWhatChange, *this);
    m_findWhat = std::move(value);
    changed();
    compilePattern();
}

void SearchEngine::setReplaceWith(Text value) {
    fire(m_onReplaceWithChange, *this);
    m_replaceWith = std::move(value);
    changed();
}

void SearchEngine::compilePattern() {
    // Taken first: the onGenerateString handler may change a setting while it runs.
    const std::uint64_t version = m_version;
    m_pattern.compile(m_findWhat, m_settings);
    m_compiledVersion = version;
    m_compiledRevision = m_pattern.builtRevision();
}

void SearchEngine::search() {
    const Text* markers[] = {&m_settings.letterJoker,   &m_settings.textJoker,
                             &m_settings.digitJoker,    &m_settings.numberJoker,
                             &m_settings.variableStart, &m_settings.variableEnd};
    if (std::any_of(std::begin(markers), std::end(markers),
                    [](const Text* marker) { return marker->empty(); }))
        return;
    // Over a list the pattern stays the same from one entry to the next: compile again only
    // when the pattern, a marker or a switch changed, or the parts were touched since; a
    // handler of onGenerateString is owed its event on every search.
    if (m_onGenerateString || m_compiledVersion != m_version ||
        m_pattern.revision() != m_compiledRevision)
        compilePattern();
    fire(m_onBegSearch, *this);
    m_results.clear();
    // Read after the events: a handler may have changed the text, the bounds or the parts.
    Matcher matcher(m_text, m_searchEnd, m_matchCase, m_pattern.parts(), m_matcherScratch);
    matcher.findAll(m_searchStart, m_wholeWords, m_maxResults, m_results);
    m_lastSearchSteps = matcher.steps();
    fire(m_onEndSearch, *this);
}

void SearchEngine::replace() {
    if (count() == 0)
        return;
    if (m_useParams)
        splitTemplate(m_params.expand(m_replaceWith));
    else if (!m_templateSplit || m_splitVersion != m_version)
        splitTemplate(m_replaceWith);
    // Captures are read from Text, which stays as searched until the end.
    Text& result = m_replaced;
    result.assign(m_text);
    std::int64_t shift = 0;
    for (const Result& r : m_results.items()) {
        m_value.clear();
        appendExpanded(r, m_splitTemplate, m_templateGroups, m_value);
        // Results added by hand may lie anywhere; splice within the text.
        const std::int64_t size = static_cast<std::int64_t>(result.size());
        const std::int64_t at = std::clamp<std::int64_t>(r.pos + shift, 1, size + 1);
        const std::int64_t removed = std::clamp<std::int64_t>(r.len, 0, size - at + 1);
        result.replace(static_cast<std::size_t>(at - 1), static_cast<std::size_t>(removed),
                       m_value);
        shift += static_cast<std::int64_t>(m_value.size()) - removed;
    }
    if (m_onTextChange) {
        // The result leaves the buffer first: the handler may run another Replace.
        setText(std::move(result));
        return;
    }
    // As setText(result), keeping both rooms: the old text's becomes the next rewrite's.
    m_text.swap(result);
    textStored();
}

// What expandVars finds walking the template depends only on the template from the walk's
// position on (values put in are stepped over, never read again), so the groups can be found
// once, at every place one begins, and the walk per result only asks which names it has.
void SearchEngine::splitTemplate(Text templ) {
    // Without parameters the template is replaceWith itself, current while nothing was set.
    if (m_templateSplit && m_splitVersion == m_version &&
        (!m_useParams || m_splitTemplate == templ))
        return;
    m_templateGroups = findTemplateGroups(templ, m_settings.variableStart, m_settings.variableEnd);
    m_splitTemplate = std::move(templ);
    m_splitVersion = m_version;
    m_templateSplit = true;
}

void SearchEngine::appendExpanded(const Result& r, TextView templ,
                                  const std::vector<TemplateGroup>& groups, Text& out) const {
    std::size_t p = 0;
    auto group = groups.begin();
    while (p < templ.size()) {
        while (group != groups.end() && group->at < p)
            ++group;
        const std::size_t next = group == groups.end() ? templ.size() : group->at;
        out.append(templ, p, next - p);
        p = next;
        if (p >= templ.size())
            break;
        const Capture* capture = nullptr;
        for (const Capture& c : r.captures) {
            if (sameNameAscii(c.name, group->name(templ))) {
                capture = &c;
                break;
            }
        }
        if (!capture) {
            out.push_back(templ[p]);
            ++p;
            continue;
        }
        // As lookupCapture reads it: held to the text.
        const std::int64_t size = static_cast<std::int64_t>(m_text.size());
        const std::int64_t first = std::max<std::int64_t>(capture->pos, 1);
        const std::int64_t last = std::min<std::int64_t>(
            static_cast<std::int64_t>(capture->pos) + capture->len - 1, size);
        if (last >= first)
            out.append(m_text, static_cast<std::size_t>(first - 1),
                       static_cast<std::size_t>(last - first + 1));
        p += group->consumed;
    }
}

// The walk Replace makes, on a template split for this call alone.
Text SearchEngine::expandVars(const Result& r, TextView text) const {
    Text result;
    appendExpanded(r, text,
                   findTemplateGroups(text, m_settings.variableStart, m_settings.variableEnd),
                   result);
    return result;
}

std::optional<Text> SearchEngine::lookupCapture(const Result& r, TextView name) const {
    for (const Capture& capture : r.captures) {
        if (!text::sameTextAscii(capture.name, name))
            continue;
        const std::int64_t size = static_cast<std::int64_t>(m_text.size());
        const std::int64_t first = std::max<std::int64_t>(capture.pos, 1);
        const std::int64_t last =
            std::min<std::int64_t>(static_cast<std::int64_t>(capture.pos) + capture.len - 1, size);
        if (last < first)
            return Text{};
        return m_text.substr(static_cast<std::size_t>(first - 1),
                             static_cast<std::size_t>(last - first + 1));
    }
    return std::nullopt;
}

} // namespace morwick::engine
