#include "engine/Params.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using TPairs = std::vector<std::pair<TText, TText>>;

TPairs Pairs(const TParams& params) {
    TPairs pairs;
    for (int i = 0; i < params.Count(); ++i)
        pairs.emplace_back(params.Item(i)->Key, params.Item(i)->Value);
    return pairs;
}

TParams From(const TPairs& pairs) {
    TParams params;
    for (const auto& [key, value] : pairs)
        params.Add(key, value);
    return params;
}

TPairs StandardWith(const std::vector<TText>& values) {
    TPairs pairs;
    for (std::size_t i = 0; i < StandardParameterKeys().size(); ++i)
        pairs.emplace_back(StandardParameterKeys()[i], values[i]);
    return pairs;
}

TId3v1Data SampleTag() {
    TId3v1Data tag;
    tag.Title.Assign(U"Intro");
    tag.Artist.Assign(U"Band");
    tag.Album.Assign(U"First");
    tag.Comment.Assign(U"live");
    tag.Year.Assign(U"1999");
    tag.Track = 7;
    tag.Genre.Assign(U"Rock");
    return tag;
}

TEST(StandardKeys, AreTheTenInTheirPlaces) {
    const std::vector<TText> expected = {U"~title", U"~artist", U"~album", U"~comment", U"~year",
                                         U"~num",   U"~genre",  U"~name",  U"~folder",  U"~index"};
    EXPECT_EQ(StandardParameterKeys(), expected);
    EXPECT_EQ(StandardParameterKeys()[ppName], U"~name");
    EXPECT_EQ(StandardParameterKeys()[ppIndex], U"~index");
}

TEST(SyncKeys, BringsTheListInLineWithTheKeys) {
    struct {
        const char* What;
        TPairs Before;
        std::vector<TText> Keys;
        TPairs After;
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
        TParams params = From(c.Before);
        params.SyncKeys(c.Keys);
        EXPECT_EQ(Pairs(params), c.After) << c.What;
    }
}

TEST(ParamsList, FindItemAndRemove) {
    TParams params = From({{U"~a", U"1"}, {U"~b", U"2"}, {U"~c", U"3"}});
    EXPECT_EQ(params.Find(U"~B"), params.Item(1));
    EXPECT_EQ(params.Find(U"~d"), nullptr);
    EXPECT_EQ(params.Find(U""), nullptr);
    EXPECT_EQ(params.Item(-1), nullptr);
    EXPECT_EQ(params.Item(3), nullptr);

    TParam* third = params.Item(2);
    EXPECT_EQ(params.Remove(params.Item(1)), third);
    EXPECT_EQ(third->Key, U"~c"); // others stay where they were
    EXPECT_EQ(params.Remove(third), nullptr);
    TParam stranger;
    EXPECT_EQ(params.Remove(&stranger), nullptr);
    EXPECT_EQ(Pairs(params), (TPairs{{U"~a", U"1"}}));
}

TEST(ParamsList, FindFoldsOnlyAsciiLetters) {
    TParams params = From({{U"~t\u00EDtle", U"x"}});
    EXPECT_NE(params.Find(U"~T\u00EDTLE"), nullptr);
    EXPECT_EQ(params.Find(U"~T\u00CDTLE"), nullptr);
}

TEST(SetTagValues, AssignsTheSevenTagValuesByPlace) {
    const TId3v1Data tag = SampleTag();
    struct {
        const char* What;
        const TId3v1Data* Tag;
        int First;
        int ListLength;
        std::vector<TText> Values;
    } const cases[] = {
        {"from place 0",
         &tag,
         0,
         10,
         {U"Intro", U"Band", U"First", U"live", U"1999", U"7", U"Rock", U"-", U"-", U"-"}},
        {"without a tag", nullptr, 0, 10, {U"", U"", U"", U"", U"", U"", U"", U"-", U"-", U"-"}},
        {"from place 3",
         &tag,
         3,
         10,
         {U"-", U"-", U"-", U"Intro", U"Band", U"First", U"live", U"1999", U"7", U"Rock"}},
        {"a shorter list ends early", &tag, 0, 3, {U"Intro", U"Band", U"First"}},
        {"beyond the list", &tag, 5, 4, {U"-", U"-", U"-", U"-"}},
        {"before the list", &tag, -1, 4, {U"-", U"-", U"-", U"-"}},
    };
    for (const auto& c : cases) {
        TParams params;
        for (int i = 0; i < c.ListLength; ++i)
            params.Add(StandardParameterKeys()[static_cast<std::size_t>(i)], U"-");
        params.SetTagValues(c.Tag, c.First);
        std::vector<TText> values;
        for (int i = 0; i < params.Count(); ++i)
            values.push_back(params.Item(i)->Value);
        EXPECT_EQ(values, c.Values) << c.What;
    }
}

TEST(SetTagValues, WritesTheTrackInDecimalWithoutLeadingZeros) {
    const std::pair<std::uint8_t, TText> cases[] = {
        {0, U"0"}, {7, U"7"}, {10, U"10"}, {255, U"255"}};
    for (const auto& [track, text] : cases) {
        TId3v1Data tag;
        tag.Track = track;
        TParams params;
        params.SyncKeys(StandardParameterKeys());
        params.SetTagValues(&tag, 0);
        EXPECT_EQ(params.Item(ppNum)->Value, text);
        EXPECT_EQ(params.Item(ppTitle)->Value, U"");
    }
}

TEST(SetEntryValues, AssignsAllTenForOneEntry) {
    const TId3v1Data tag = SampleTag();
    struct {
        const char* What;
        const TId3v1Data* Tag;
        TText Name;
        int Index;
        TText Folder;
        std::vector<TText> Values;
    } const cases[] = {
        {"third entry with a tag",
         &tag,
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
            TParams params;
            params.SyncKeys(StandardParameterKeys());
            params.Item(ppTitle)->Value = U"old";
            if (insert)
                params.SetItemValues(c.Tag, c.Name, c.Index, c.Folder);
            else
                params.SetEntryValues(c.Tag, c.Name, c.Index, c.Folder);
            EXPECT_EQ(Pairs(params), StandardWith(c.Values))
                << c.What << (insert ? " (insert)" : "");
        }
    }
}

TEST(SetEntryValues, PassesOverPlacesAShortListLacks) {
    TParams params = From({{U"~title", U""}, {U"~artist", U""}});
    const TId3v1Data tag = SampleTag();
    params.SetEntryValues(&tag, U"n", 4, U"/f/");
    EXPECT_EQ(Pairs(params), (TPairs{{U"~title", U"Intro"}, {U"~artist", U"Band"}}));
    TParams empty;
    empty.SetItemValues(&tag, U"n", 4, U"/f/");
    EXPECT_EQ(empty.Count(), 0);
}

TEST(Expand, ReplacesEveryKeyByItsValue) {
    TParams params;
    params.SyncKeys(StandardParameterKeys());
    const TId3v1Data tag = SampleTag();
    params.SetEntryValues(&tag, U"07 Intro.mp3", 2, U"/music/");
    struct {
        const char32_t* Text;
        const char32_t* Expanded;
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
        EXPECT_EQ(params.Expand(c.Text), c.Expanded) << ToUtf8(c.Text);
}

TEST(Expand, NeverSearchesAnInsertedValueAgain) {
    TParams params = From({{U"~a", U"~b"}, {U"~b", U"B"}, {U"~e", U""}});
    EXPECT_EQ(params.Expand(U"~a~b"), U"~bB");
    EXPECT_EQ(params.Expand(U"x~e~b"), U"xB");
    EXPECT_EQ(params.Expand(U"~e~e~e"), U"");
}

TEST(Expand, TheEarlierKeyInTheListWins) {
    EXPECT_EQ(From({{U"~a", U"1"}, {U"~ab", U"2"}}).Expand(U"~ab"), U"1b");
    EXPECT_EQ(From({{U"~ab", U"2"}, {U"~a", U"1"}}).Expand(U"~ab"), U"2");
}

TEST(FindAt, MatchesExactlyAndNeverAnEmptyKey) {
    TParams params = From({{U"", U"X"}, {U"~a", U"1"}});
    EXPECT_EQ(params.FindAt(U"x~a", 2), params.Item(1));
    EXPECT_EQ(params.FindAt(U"x~a", 1), nullptr);
    EXPECT_EQ(params.FindAt(U"x~A", 2), nullptr);
    EXPECT_EQ(params.FindAt(U"x~a", 0), nullptr);
    EXPECT_EQ(params.FindAt(U"x~a", 4), nullptr);
    EXPECT_EQ(params.Expand(U"abc"), U"abc");
}

} // namespace
