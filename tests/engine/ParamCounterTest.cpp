#include "engine/ParamCounter.h"

#include "engine/Params.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::engine;

namespace {

// The values a counter gives a run of entries in these folders, each entry changed unless its
// folder is marked "-" (then valued, but left as it was).
std::vector<std::string> run(const CounterSettings& settings,
                             const std::vector<std::string>& folders) {
    ParamCounter counter;
    counter.setSettings(settings);
    std::vector<std::string> values;
    for (const std::string& folder : folders) {
        const bool unchanged = folder.starts_with('-');
        const Text name = text::fromUtf8(unchanged ? folder.substr(1) : folder);
        Text value;
        counter.valueFor(name, value);
        if (unchanged)
            continue;
        values.push_back(text::toUtf8(value));
        counter.counted();
    }
    return values;
}

} // namespace

TEST(paramCounter, StartStepWidthAndFolders) {
    struct Case {
        const char* what;
        CounterSettings settings;
        std::vector<std::string> folders;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the defaults", {}, {"/a/", "/a/", "/b/"}, {"1", "2", "3"}},
        {"start and step", {10, 5, 1, false}, {"/a/", "/a/", "/a/"}, {"10", "15", "20"}},
        {"zero padded", {1, 1, 3, false}, {"/a/", "/a/"}, {"001", "002"}},
        {"wider numbers keep their digits", {99, 1, 2, false}, {"/a/", "/a/"}, {"99", "100"}},
        {"counting down past zero", {1, -1, 2, false}, {"/a/", "/a/", "/a/"}, {"01", "00", "-01"}},
        {"entries left as they were take no number",
         {1, 1, 1, false},
         {"/a/", "-/a/", "/a/"},
         {"1", "2"}},
        {"restarted in each folder",
         {1, 1, 2, true},
         {"/a/", "/a/", "/b/", "/b/", "/b/", "/c/"},
         {"01", "02", "01", "02", "03", "01"}},
        {"a folder met again goes on with its own count",
         {0, 2, 1, true},
         {"/a/", "/b/", "/a/", "/b/"},
         {"0", "0", "2", "2"}},
        {"the lowest number", {INT64_MIN, 1, 1, false}, {"/a/"}, {"-9223372036854775808"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.settings, c.folders), c.expected) << c.what;
}

TEST(paramCounter, RestartAndText) {
    ParamCounter counter;
    counter.setSettings({5, 1, 1, false});
    Text value;
    counter.valueFor(U"/a/", value);
    counter.counted();
    counter.valueFor(U"/a/", value);
    EXPECT_EQ(value, U"6");
    counter.restart();
    counter.valueFor(U"/a/", value);
    EXPECT_EQ(value, U"5");
    EXPECT_EQ(counterText(7, 0), U"7");
    EXPECT_EQ(counterText(7, 400), Text(MaxCounterWidth - 1, U'0') + U"7");
    EXPECT_EQ(counterText(-7, 3), U"-007");
}

TEST(paramCounter, KeyAndParams) {
    EXPECT_EQ(withCounterKey({U"~name"}), (std::vector<Text>{U"~name", U"~counter"}));
    EXPECT_EQ(withCounterKey({U"~COUNTER", U"~name"}), (std::vector<Text>{U"~COUNTER", U"~name"}));

    Params params;
    params.syncKeys(withCounterKey(standardParameterKeys()));
    params.counter().setSettings({3, 1, 2, false});
    params.setEntryValues(nullptr, U"a", 0, U"/f/");
    EXPECT_EQ(params.expand(U"~counter-~index"), U"03-1");
    params.counter().counted();
    params.setItemValues(nullptr, U"b", 1, U"/f/");
    EXPECT_EQ(params.expand(U"~counter"), U"04");
    // Without its key the counter gives nothing and the text stays.
    Params without;
    without.syncKeys(standardParameterKeys());
    without.setEntryValues(nullptr, U"a", 0, U"/f/");
    EXPECT_EQ(without.expand(U"~counter"), U"~counter");
}
