// The word borders of many stretches asked of one matcher, in rising order as a search asks and
// in any order as other callers may, against the rule read straight: a word begins after a
// space or line feed and ends before a space or carriage return.

#include "engine/Matcher.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;

namespace {

struct Borders {
    std::int32_t start;
    std::int32_t end;
    bool operator==(const Borders&) const = default;
};

Borders reference(const Text& text, std::int32_t pos, std::int32_t len) {
    const auto length = static_cast<std::int32_t>(text.size());
    const std::int32_t from = std::clamp(pos, 1, length + 1);
    const std::int32_t to = std::clamp(pos + len, 1, length + 1);
    Borders b{1, length};
    for (std::int32_t j = from - 1; j >= 1; --j) {
        if (text[j - 1] == U' ' || text[j - 1] == U'\n') {
            b.start = j + 1;
            break;
        }
    }
    for (std::int32_t j = to; j <= length; ++j) {
        if (text[j - 1] == U' ' || text[j - 1] == U'\r') {
            b.end = j - 1;
            break;
        }
    }
    return b;
}

TEST(WordBorders, AgreeWithTheRuleInAnyOrder) {
    std::mt19937 random(31);
    const Text alphabet = U"ab \r\n";
    const std::vector<Part> parts;
    MatcherScratch scratch;
    for (int round = 0; round < 2000; ++round) {
        Text text;
        const int length = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < length; ++i)
            text.push_back(alphabet[std::uniform_int_distribution<std::size_t>(0, 4)(random)]);
        // Stretches from before the text to beyond it; every other round in rising order.
        std::vector<std::pair<std::int32_t, std::int32_t>> asked;
        for (int i = 0; i < 6; ++i)
            asked.emplace_back(std::uniform_int_distribution<int>(-1, length + 2)(random),
                               std::uniform_int_distribution<int>(-2, 4)(random));
        if (round % 2 == 0) {
            std::sort(asked.begin(), asked.end());
            for (std::size_t i = 1; i < asked.size(); ++i) {
                const std::int32_t end = asked[i - 1].first + asked[i - 1].second;
                asked[i].second = std::max(asked[i].second, end - asked[i].first);
            }
        }
        Matcher own(text, length, false, parts);
        Matcher borrowing(text, length, false, parts, scratch);
        for (const auto& [pos, len] : asked) {
            for (Matcher* matcher : {&own, &borrowing}) {
                Result r;
                r.pos = pos;
                r.len = len;
                matcher->findWordBorders(r);
                ASSERT_EQ((Borders{r.wordStart, r.wordEnd}), reference(text, pos, len))
                    << "text \"" << toUtf8(text) << "\" at " << pos << " length " << len;
            }
        }
    }
}

} // namespace
