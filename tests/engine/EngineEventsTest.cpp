#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;

namespace {

// Records each event with what the engine held when it fired, and checks its sender.
class EngineEvents : public testing::Test {
protected:
    void SetUp() override {
        useJokers(m_engine);
        m_engine.setOnTextChange(
            [this](SearchEngine& sender) { record("TextChange", sender, toUtf8(sender.text())); });
        m_engine.setOnFindWhatChange([this](SearchEngine& sender) {
            record("FindWhatChange", sender, toUtf8(sender.findWhat()));
        });
        m_engine.setOnReplaceWithChange([this](SearchEngine& sender) {
            record("ReplaceWithChange", sender, toUtf8(sender.replaceWith()));
        });
        m_engine.setOnGenerateString([this](SearchString& sender) {
            EXPECT_EQ(&sender, &m_engine.pattern());
            m_log.push_back("GenerateString " + std::to_string(sender.partCount()));
        });
        m_engine.setOnBegSearch([this](SearchEngine& sender) {
            record("BegSearch", sender, std::to_string(sender.count()));
        });
        m_engine.setOnEndSearch([this](SearchEngine& sender) {
            record("EndSearch", sender, std::to_string(sender.count()));
        });
    }

    void record(const std::string& event, SearchEngine& sender, const std::string& seen) {
        EXPECT_EQ(&sender, &m_engine) << event;
        m_log.push_back(event + " " + seen);
    }

    SearchEngine m_engine;
    std::vector<std::string> m_log;
};

TEST_F(EngineEvents, FireBeforeTheNewValueIsStored) {
    m_engine.setText(U"old");
    m_engine.setText(U"new");
    m_engine.setFindWhat(U"a*b");
    m_engine.setFindWhat(U"x");
    m_engine.setReplaceWith(U"r1");
    m_engine.setReplaceWith(U"r2");
    const std::vector<std::string> expected = {
        "TextChange ",        "TextChange old",   "FindWhatChange ",    "GenerateString 3",
        "FindWhatChange a*b", "GenerateString 1", "ReplaceWithChange ", "ReplaceWithChange r1",
    };
    EXPECT_EQ(m_log, expected);
}

TEST_F(EngineEvents, AssigningTheTextFiresAsSettingItDoes) {
    m_engine.assignText(U"old");
    // A handler that changes the text while the new one waits: the new one is stored.
    m_engine.setOnTextChange([this](SearchEngine& sender) {
        record("TextChange", sender, toUtf8(sender.text()));
        sender.setOnTextChange(nullptr);
        sender.setText(U"from the handler");
    });
    const Text next = U"new";
    m_engine.assignText(next);
    EXPECT_EQ(m_engine.text(), U"new");
    EXPECT_EQ(m_engine.searchEnd(), 3);
    EXPECT_EQ(m_log, (std::vector<std::string>{"TextChange ", "TextChange old"}));
}

TEST_F(EngineEvents, SearchCompilesThenBeginsThenEnds) {
    m_engine.setText(U"abab");
    m_engine.setFindWhat(U"b");
    m_engine.search();
    m_log.clear();
    m_engine.setFindWhat(U"?");
    m_log.clear();
    m_engine.search();
    // The old results are still there when the search begins.
    EXPECT_EQ(m_log, (std::vector<std::string>{"GenerateString 1", "BegSearch 2", "EndSearch 4"}));
}

TEST_F(EngineEvents, ReplaceChangesTheTextOnceAtTheEnd) {
    m_engine.setText(U"a-b-c");
    m_engine.setFindWhat(U"-");
    m_engine.setReplaceWith(U"+");
    m_engine.search();
    m_log.clear();
    m_engine.replace();
    EXPECT_EQ(m_log, (std::vector<std::string>{"TextChange a-b-c"}));
    EXPECT_EQ(m_engine.text(), U"a+b+c");
}

TEST_F(EngineEvents, AHandlerMayReplaceWhileAReplaceStoresItsText) {
    m_engine.setText(U"a-b");
    m_engine.setFindWhat(U"-");
    m_engine.setReplaceWith(U"+");
    m_engine.search();
    // The handler's own Replace works on the text as searched; the outer one's text is then
    // stored over it, as every assignment stores its value after the event.
    m_engine.setOnTextChange([](SearchEngine& sender) {
        sender.setOnTextChange(nullptr);
        sender.setReplaceWith(U"=");
        sender.replace();
        EXPECT_EQ(sender.text(), U"a=b");
    });
    m_engine.replace();
    EXPECT_EQ(m_engine.text(), U"a+b");
}

TEST_F(EngineEvents, ReplaceWithoutResultsFiresNothing) {
    m_engine.setText(U"abc");
    m_engine.setFindWhat(U"x");
    m_engine.setReplaceWith(U"y");
    m_engine.search();
    m_log.clear();
    m_engine.replace();
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_engine.text(), U"abc");
}

TEST_F(EngineEvents, AHandlerMayChangeThePatternItWasGiven) {
    m_engine.setOnGenerateString([](SearchString& pattern) {
        pattern.clear();
        pattern.addPart(lit(U"b"));
    });
    m_engine.setText(U"abcb");
    m_engine.setFindWhat(U"a");
    m_engine.search();
    EXPECT_EQ(foundIn(m_engine), (std::vector<Found>{{2, U"b"}, {4, U"b"}}));
}

TEST_F(EngineEvents, TheSearchReadsTheTextAfterBegSearch) {
    m_engine.setOnBegSearch([](SearchEngine& sender) { sender.setText(U"xaxa"); });
    m_engine.setText(U"aaaa");
    m_engine.setFindWhat(U"a");
    m_engine.search();
    EXPECT_EQ(foundIn(m_engine), (std::vector<Found>{{2, U"a"}, {4, U"a"}}));
}

TEST_F(EngineEvents, AHandlerMayReassignItsOwnEvent) {
    int calls = 0;
    m_engine.setOnTextChange([&](SearchEngine& sender) {
        ++calls;
        sender.setOnTextChange(nullptr);
    });
    m_engine.setText(U"a");
    m_engine.setText(U"b");
    EXPECT_EQ(calls, 1);
    m_engine.setOnGenerateString([&](SearchString& sender) {
        ++calls;
        sender.engine()->setOnGenerateString(nullptr);
    });
    m_engine.setFindWhat(U"x");
    m_engine.setFindWhat(U"y");
    EXPECT_EQ(calls, 2);
}

} // namespace
