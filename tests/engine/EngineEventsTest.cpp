#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records each event with what the engine held when it fired, and checks its sender.
class EngineEvents : public testing::Test {
protected:
    void SetUp() override {
        UseJokers(engine);
        engine.SetOnTextChange([this](TZbSearchEngine& sender) {
            Record("TextChange", sender, ToUtf8(sender.Text()));
        });
        engine.SetOnFindWhatChange([this](TZbSearchEngine& sender) {
            Record("FindWhatChange", sender, ToUtf8(sender.FindWhat()));
        });
        engine.SetOnReplaceWithChange([this](TZbSearchEngine& sender) {
            Record("ReplaceWithChange", sender, ToUtf8(sender.ReplaceWith()));
        });
        engine.SetOnGenerateString([this](TSearchString& sender) {
            EXPECT_EQ(&sender, &engine.Pattern());
            log.push_back("GenerateString " + std::to_string(sender.PartCount()));
        });
        engine.SetOnBegSearch([this](TZbSearchEngine& sender) {
            Record("BegSearch", sender, std::to_string(sender.Count()));
        });
        engine.SetOnEndSearch([this](TZbSearchEngine& sender) {
            Record("EndSearch", sender, std::to_string(sender.Count()));
        });
    }

    void Record(const std::string& event, TZbSearchEngine& sender, const std::string& seen) {
        EXPECT_EQ(&sender, &engine) << event;
        log.push_back(event + " " + seen);
    }

    TZbSearchEngine engine;
    std::vector<std::string> log;
};

TEST_F(EngineEvents, FireBeforeTheNewValueIsStored) {
    engine.SetText(U"old");
    engine.SetText(U"new");
    engine.SetFindWhat(U"a*b");
    engine.SetFindWhat(U"x");
    engine.SetReplaceWith(U"r1");
    engine.SetReplaceWith(U"r2");
    const std::vector<std::string> expected = {
        "TextChange ",        "TextChange old",   "FindWhatChange ",    "GenerateString 3",
        "FindWhatChange a*b", "GenerateString 1", "ReplaceWithChange ", "ReplaceWithChange r1",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(EngineEvents, AssigningTheTextFiresAsSettingItDoes) {
    engine.AssignText(U"old");
    // A handler that changes the text while the new one waits: the new one is stored.
    engine.SetOnTextChange([this](TZbSearchEngine& sender) {
        Record("TextChange", sender, ToUtf8(sender.Text()));
        sender.SetOnTextChange(nullptr);
        sender.SetText(U"from the handler");
    });
    const TText next = U"new";
    engine.AssignText(next);
    EXPECT_EQ(engine.Text(), U"new");
    EXPECT_EQ(engine.SearchEnd(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"TextChange ", "TextChange old"}));
}

TEST_F(EngineEvents, SearchCompilesThenBeginsThenEnds) {
    engine.SetText(U"abab");
    engine.SetFindWhat(U"b");
    engine.Search();
    log.clear();
    engine.SetFindWhat(U"?");
    log.clear();
    engine.Search();
    // The old results are still there when the search begins.
    EXPECT_EQ(log, (std::vector<std::string>{"GenerateString 1", "BegSearch 2", "EndSearch 4"}));
}

TEST_F(EngineEvents, ReplaceChangesTheTextOnceAtTheEnd) {
    engine.SetText(U"a-b-c");
    engine.SetFindWhat(U"-");
    engine.SetReplaceWith(U"+");
    engine.Search();
    log.clear();
    engine.Replace();
    EXPECT_EQ(log, (std::vector<std::string>{"TextChange a-b-c"}));
    EXPECT_EQ(engine.Text(), U"a+b+c");
}

TEST_F(EngineEvents, AHandlerMayReplaceWhileAReplaceStoresItsText) {
    engine.SetText(U"a-b");
    engine.SetFindWhat(U"-");
    engine.SetReplaceWith(U"+");
    engine.Search();
    // The handler's own Replace works on the text as searched; the outer one's text is then
    // stored over it, as every assignment stores its value after the event.
    engine.SetOnTextChange([](TZbSearchEngine& sender) {
        sender.SetOnTextChange(nullptr);
        sender.SetReplaceWith(U"=");
        sender.Replace();
        EXPECT_EQ(sender.Text(), U"a=b");
    });
    engine.Replace();
    EXPECT_EQ(engine.Text(), U"a+b");
}

TEST_F(EngineEvents, ReplaceWithoutResultsFiresNothing) {
    engine.SetText(U"abc");
    engine.SetFindWhat(U"x");
    engine.SetReplaceWith(U"y");
    engine.Search();
    log.clear();
    engine.Replace();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.Text(), U"abc");
}

TEST_F(EngineEvents, AHandlerMayChangeThePatternItWasGiven) {
    engine.SetOnGenerateString([](TSearchString& pattern) {
        pattern.Clear();
        pattern.AddPart(Lit(U"b"));
    });
    engine.SetText(U"abcb");
    engine.SetFindWhat(U"a");
    engine.Search();
    EXPECT_EQ(FoundIn(engine), (std::vector<TFound>{{2, U"b"}, {4, U"b"}}));
}

TEST_F(EngineEvents, TheSearchReadsTheTextAfterBegSearch) {
    engine.SetOnBegSearch([](TZbSearchEngine& sender) { sender.SetText(U"xaxa"); });
    engine.SetText(U"aaaa");
    engine.SetFindWhat(U"a");
    engine.Search();
    EXPECT_EQ(FoundIn(engine), (std::vector<TFound>{{2, U"a"}, {4, U"a"}}));
}

TEST_F(EngineEvents, AHandlerMayReassignItsOwnEvent) {
    int calls = 0;
    engine.SetOnTextChange([&](TZbSearchEngine& sender) {
        ++calls;
        sender.SetOnTextChange(nullptr);
    });
    engine.SetText(U"a");
    engine.SetText(U"b");
    EXPECT_EQ(calls, 1);
    engine.SetOnGenerateString([&](TSearchString& sender) {
        ++calls;
        sender.Engine()->SetOnGenerateString(nullptr);
    });
    engine.SetFindWhat(U"x");
    engine.SetFindWhat(U"y");
    EXPECT_EQ(calls, 2);
}

} // namespace
