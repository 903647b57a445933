#include "engine/Params.h"

#include "support/ReferenceMatch.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::tags;
using namespace morwick::engine;

namespace {

using Pairs = std::vector<std::pair<Text, Text>>;

Pairs pairs(const Params& params) {
    Pairs thePairs;
    for (int i = 0; i < params.count(); ++i)
        thePairs.emplace_back(params.item(i)->key, params.item(i)->value);
    return thePairs;
}

Params from(const Pairs& pairs) {
    Params params;
    for (const auto& [key, value] : pairs)
        params.add(key, value);
    return params;
}

Pairs standardWith(const std::vector<Text>& values) {
    Pairs pairs;
    for (std::size_t i = 0; i < standardParameterKeys().size(); ++i)
        pairs.emplace_back(standardParameterKeys()[i], values[i]);
    return pairs;
}

Id3v1Data sampleTag() {
    Id3v1Data tag;
    tag.title.assign(U"Intro");
    tag.artist.assign(U"Band");
    tag.album.assign(U"First");
    tag.comment.assign(U"live");
    tag.year.assign(U"1999");
    tag.track = 7;
    tag.genre.assign(U"Rock");
    return tag;
}

TEST(StandardKeys, AreTheTenInTheirPlaces) {
    const std::vector<Text> expected = {U"~title", U"~artist", U"~album", U"~comment", U"~year",
                                        U"~num",   U"~genre",  U"~name",  U"~folder",  U"~index"};
    EXPECT_EQ(standardParameterKeys(), expected);
    EXPECT_EQ(standardParameterKeys()[param::Name], U"~name");
    EXPECT_EQ(standardParameterKeys()[param::Index], U"~index");
}

TEST(syncKeys, BringsTheListInLineWithTheKeys) {
    struct {
        const char* what;
        Pairs before;
        std::vector<Text> keys;
        Pairs after;
    } const cases[] = {
        {"builds an empty list in the keys' order",
         {},
         {U"~a", U"~b", U"~c"},
         {{U"~a", U""}, {U"~b", U""}, {U"~c", U""}}},
        {"changes nothing the second time",
         {{U"~a", U"1"}, {U"~b", U"2"}},
         {U"~a", U"~b"},
         {{U"~a", U"1"}, {U"~b", U"2"}}},
        {"keeps places and values, appends new keys",
         {{U"~b", U"2"}, {U"~a", U"1"}},
         {U"~a", U"~c", U"~b"},
         {{U"~b", U"2"}, {U"~a", U"1"}, {U"~c", U""}}},
        {"drops the keys that disappeared",
         {{U"~a", U"1"}, {U"~x", U"9"}, {U"~b", U"2"}},
         {U"~a", U"~b"},
         {{U"~a", U"1"}, {U"~b", U"2"}}},
        {"finds keys without regard to ASCII case",
         {{U"~Title", U"t"}},
         {U"~TITLE", U"~new"},
         {{U"~Title", U"t"}, {U"~new", U""}}},
        {"skips empty keys", {}, {U"", U"~a", U""}, {{U"~a", U""}}},
        {"an empty key list empties the list", {{U"~a", U"1"}}, {}, {}},
        {"drops a key even when another is given twice",
         {{U"~a", U"1"}, {U"~b", U"2"}},
         {U"~a", U"~A"},
         {{U"~a", U"1"}}},
        {"adds a twice-given key once", {}, {U"~a", U"~a"}, {{U"~a", U""}}},
    };
    for (const auto& c : cases) {
        Params params = from(c.before);
        params.syncKeys(c.keys);
        EXPECT_EQ(pairs(params), c.after) << c.what;
    }
}

TEST(ParamsList, FindItemAndRemove) {
    Params params = from({{U"~a", U"1"}, {U"~b", U"2"}, {U"~c", U"3"}});
    EXPECT_EQ(params.find(U"~B"), params.item(1));
    EXPECT_EQ(params.find(U"~d"), nullptr);
    EXPECT_EQ(params.find(U""), nullptr);
    EXPECT_EQ(params.item(-1), nullptr);
    EXPECT_EQ(params.item(3), nullptr);

    Param* third = params.item(2);
    EXPECT_EQ(params.remove(params.item(1)), third);
    EXPECT_EQ(third->key, U"~c"); // others stay where they were
    EXPECT_EQ(params.remove(third), nullptr);
    Param stranger;
    EXPECT_EQ(params.remove(&stranger), nullptr);
    EXPECT_EQ(pairs(params), (Pairs{{U"~a", U"1"}}));
}

TEST(ParamsList, FindFoldsOnlyAsciiLetters) {
    Params params = from({{U"~t\u00EDtle", U"x"}});
    EXPECT_NE(params.find(U"~T\u00EDTLE"), nullptr);
    EXPECT_EQ(params.find(U"~T\u00CDTLE"), nullptr);
}

TEST(setTagValues, AssignsTheSevenTagValuesByPlace) {
    const Id3v1Data theTag = sampleTag();
    struct {
        const char* what;
        const Id3v1Data* tag;
        int first;
        int listLength;
        std::vector<Text> values;
    } const cases[] = {
        {"from place 0",
         &theTag,
         0,
         10,
         {U"Intro", U"Band", U"First", U"live", U"1999", U"7", U"Rock", U"-", U"-", U"-"}},
        {"without a tag", nullptr, 0, 10, {U"", U"", U"", U"", U"", U"", U"", U"-", U"-", U"-"}},
        {"from place 3",
         &theTag,
         3,
         10,
         {U"-", U"-", U"-", U"Intro", U"Band", U"First", U"live", U"1999", U"7", U"Rock"}},
        {"a shorter list ends early", &theTag, 0, 3, {U"Intro", U"Band", U"First"}},
        {"beyond the list", &theTag, 5, 4, {U"-", U"-", U"-", U"-"}},
        {"before the list", &theTag, -1, 4, {U"-", U"-", U"-", U"-"}},
    };
    for (const auto& c : cases) {
        Params params;
        for (int i = 0; i < c.listLength; ++i)
            params.add(standardParameterKeys()[static_cast<std::size_t>(i)], U"-");
        params.setTagValues(c.tag, c.first);
        std::vector<Text> theValues;
        for (int i = 0; i < params.count(); ++i)
            theValues.push_back(params.item(i)->value);
        EXPECT_EQ(theValues, c.values) << c.what;
    }
}

TEST(setTagValues, WritesTheTrackInDecimalWithoutLeadingZeros) {
    const std::pair<std::uint8_t, Text> cases[] = {
        {0, U"0"}, {7, U"7"}, {10, U"10"}, {255, U"255"}};
    for (const auto& [track, text] : cases) {
        Id3v1Data tag;
        tag.track = track;
        Params params;
        params.syncKeys(standardParameterKeys());
        params.setTagValues(&tag, 0);
        EXPECT_EQ(params.item(param::Num)->value, text);
        EXPECT_EQ(params.item(param::Title)->value, U"");
    }
}

TEST(setEntryValues, AssignsAllTenForOneEntry) {
    const Id3v1Data theTag = sampleTag();
    struct {
        const char* what;
        const Id3v1Data* tag;
        Text name;
        int index;
        Text folder;
        std::vector<Text> values;
    } const cases[] = {
        {"third entry with a tag",
         &theTag,
         U"07 Intro.mp3",
         2,
         U"/music/",
         {U"Intro", U"Band", U"First", U"live", U"1999", U"7", U"Rock", U"07 Intro.mp3", U"/music/",
          U"3"}},
        {"first entry without a tag",
         nullptr,
         U"a.txt",
         0,
         U"/x/",
         {U"", U"", U"", U"", U"", U"", U"", U"a.txt", U"/x/", U"1"}},
        {"a large index",
         nullptr,
         U"",
         2147483646,
         U"",
         {U"", U"", U"", U"", U"", U"", U"", U"", U"", U"2147483647"}},
    };
    for (const auto& c : cases) {
        for (bool insert : {false, true}) {
            Params params;
            params.syncKeys(standardParameterKeys());
            params.item(param::Title)->value = U"old";
            if (insert)
                params.setItemValues(c.tag, c.name, c.index, c.folder);
            else
                params.setEntryValues(c.tag, c.name, c.index, c.folder);
            EXPECT_EQ(pairs(params), standardWith(c.values))
                << c.what << (insert ? " (insert)" : "");
        }
    }
}

TEST(setEntryValues, PassesOverPlacesAShortListLacks) {
    Params params = from({{U"~title", U""}, {U"~artist", U""}});
    const Id3v1Data tag = sampleTag();
    params.setEntryValues(&tag, U"n", 4, U"/f/");
    EXPECT_EQ(pairs(params), (Pairs{{U"~title", U"Intro"}, {U"~artist", U"Band"}}));
    Params empty;
    empty.setItemValues(&tag, U"n", 4, U"/f/");
    EXPECT_EQ(empty.count(), 0);
}

TEST(expand, ReplacesEveryKeyByItsValue) {
    Params params;
    params.syncKeys(standardParameterKeys());
    const Id3v1Data tag = sampleTag();
    params.setEntryValues(&tag, U"07 Intro.mp3", 2, U"/music/");
    struct {
        const char32_t* text;
        const char32_t* expanded;
    } const cases[] = {
        {U"~artist - ~title", U"Band - Intro"},
        {U"~index. ~year", U"3. 1999"},
        {U"~Title", U"~Title"},
        {U"~title~title", U"IntroIntro"},
        {U"[~num]", U"[7]"},
        {U"~name in ~folder", U"07 Intro.mp3 in /music/"},
        {U"~unknown ~", U"~unknown ~"},
        {U"~titl", U"~titl"},
        {U"", U""},
        {U"~~title", U"~Intro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(params.expand(c.text), c.expanded) << toUtf8(c.text);
}

TEST(expand, NeverSearchesAnInsertedValueAgain) {
    Params params = from({{U"~a", U"~b"}, {U"~b", U"B"}, {U"~e", U""}});
    EXPECT_EQ(params.expand(U"~a~b"), U"~bB");
    EXPECT_EQ(params.expand(U"x~e~b"), U"xB");
    EXPECT_EQ(params.expand(U"~e~e~e"), U"");
}

// Keys that overlap, share their first characters or sit inside values, and long runs of them
// with values longer and shorter than the keys: the result must be the step-by-step rewrite's.
TEST(expand, LongRunsOfKeysGiveTheStepByStepRewrite) {
    const std::vector<Param> list = {{U"~~", U"<two>"},   {U"~ab", U""},  {U"~a", U"~a~b"},
                                     {U"~", U"1"},        {U"b~", U"~"},  {U"~name", U"~"},
                                     {U"xyz", U"~~~~~~"}, {U"", U"never"}};
    std::vector<Text> texts = {U"",        U"~",       U"~~~",  U"~ab~a~b", U"b~~",
                               U"~~name~", U"xyzxyz~", U"a~bb", U"~na~name"};
    for (const char32_t* unit : {U"~", U"~a", U"~ab", U"b~", U"xyz~", U"~~name"}) {
        Text run;
        for (int i = 0; i < 3000; ++i)
            run += unit;
        texts.push_back(run);
        texts.push_back(U"b" + run + U"x");
    }
    Params params;
    for (const Param& p : list)
        params.add(p.key, p.value);
    for (const Text& text : texts)
        EXPECT_EQ(params.expand(text), testing_support::referenceExpand(list, text))
            << toUtf8(text.substr(0, 40)) << " (" << text.size() << " characters)";
}

// Keys that begin with characters past ASCII, beside ASCII ones and between them, at both ends
// of a text: the result must be the step-by-step rewrite's.
TEST(expand, KeysBeginningWithAnyCharacterAreFound) {
    const std::vector<Param> list = {
        {U"\u00E9t\u00E9", U"summer"}, {U"\U0001F3B5", U"note"}, {U"\u00E9", U"e"},
        {U"~a", U"\u00E9t\u00E9"},     {U"\u007F", U"del"},      {U"a\u00E9", U"x"}};
    const std::vector<Text> texts = {
        U"\u00E9t\u00E9", U"\u00E9t\u00E9\u00E9", U"\U0001F3B5\U0001F3B5",    U"a\u00E9t\u00E9",
        U"~a\u00E9",      U"\u007F~\u007F",       U"\u00E8\u00EA \U0001F3B6", U"plain",
        U"b\U0001F3B5c~a"};
    Params params;
    for (const Param& p : list)
        params.add(p.key, p.value);
    for (const Text& text : texts)
        EXPECT_EQ(params.expand(text), testing_support::referenceExpand(list, text))
            << toUtf8(text);
    EXPECT_EQ(params.expand(U"\u00E9t\u00E9 \U0001F3B5!"), U"summer note!");
}

TEST(expand, TheEarlierKeyInTheListWins) {
    EXPECT_EQ(from({{U"~a", U"1"}, {U"~ab", U"2"}}).expand(U"~ab"), U"1b");
    EXPECT_EQ(from({{U"~ab", U"2"}, {U"~a", U"1"}}).expand(U"~ab"), U"2");
}

TEST(findAt, MatchesExactlyAndNeverAnEmptyKey) {
    Params params = from({{U"", U"X"}, {U"~a", U"1"}});
    EXPECT_EQ(params.findAt(U"x~a", 2), params.item(1));
    EXPECT_EQ(params.findAt(U"x~a", 1), nullptr);
    EXPECT_EQ(params.findAt(U"x~A", 2), nullptr);
    EXPECT_EQ(params.findAt(U"x~a", 0), nullptr);
    EXPECT_EQ(params.findAt(U"x~a", 4), nullptr);
    EXPECT_EQ(params.expand(U"abc"), U"abc");
}

} // namespace
