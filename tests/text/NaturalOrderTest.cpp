#include "text/NaturalOrder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::text;

namespace {

std::vector<std::string> sortedBytes(std::vector<std::string> names) {
    std::vector<std::string_view> views(names.begin(), names.end());
    NaturalSorter sorter;
    std::vector<std::string> sorted;
    for (const std::uint32_t place : sorter.order(views))
        sorted.push_back(names[place]);
    return sorted;
}

} // namespace

// Pairs in order, the first before the second, each way round.
TEST(naturalOrder, Pairs) {
    struct Case {
        TextView first, second;
    };
    const Case cases[] = {
        {U"2", U"10"},
        {U"file2.txt", U"file10.txt"},
        {U"file9", U"file10"},
        {U"a1b2", U"a1b10"},
        {U"x007", U"x8"},
        {U"x0", U"x1"},
        {U"x000", U"x1"},
        {U"99999999999999999999999", U"100000000000000000000000"},
        {U"apple", U"Banana"},
        {U"Apple", U"banana"},
        {U"École", U"étude"},
        {U"Äpfel", U"äpfeln"},
        {U"file.txt", U"file1.txt"},
        {U"a", U"ab"},
        {U"Track 2", U"Track 10"},
        // Equal but for case or zeros: the bytes decide.
        {U"B", U"b"},
        {U"01", U"1"},
        {U"ΣΟΦΙΑ", U"σοφια"},
        // Escaped bytes compare after every character below them.
        {U"a\xDC80", U"a\xDCFF"},
    };
    for (const Case& c : cases) {
        EXPECT_LT(compareNatural(c.first, c.second), 0)
            << toUtf8(c.first) << " " << toUtf8(c.second);
        EXPECT_GT(compareNatural(c.second, c.first), 0)
            << toUtf8(c.first) << " " << toUtf8(c.second);
    }
    EXPECT_EQ(compareNatural(U"same 12", U"same 12"), 0);
}

// The sorter over the bytes a folder lists gives what the comparison of texts gives.
TEST(naturalOrder, SorterOrdersBytesAsTheTextsCompare) {
    std::vector<std::string> names;
    for (int n = 12; n >= 1; --n)
        names.push_back(std::to_string(n) + ".mp3");
    names.insert(names.end(), {"b", "B", "a10", "A9", "_x", "é", "E", "\xff", "01.mp3", "Z"});
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return compareNatural(fromUtf8(a), fromUtf8(b)) < 0;
    });
    EXPECT_EQ(sortedBytes(names), expected);
    // Numbers by value, then what follows them.
    const std::vector<std::string> head(expected.begin(), expected.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"01.mp3", "1.mp3", "2.mp3", "3.mp3"}));
    EXPECT_EQ(expected[12], "12.mp3");

    // The same over texts, and the sorter used again for a smaller list.
    NaturalSorter sorter;
    std::vector<Text> texts;
    for (const auto& name : names)
        texts.push_back(fromUtf8(name));
    const std::vector<TextView> views(texts.begin(), texts.end());
    std::vector<std::string> byText;
    for (const std::uint32_t place : sorter.order(views))
        byText.push_back(names[place]);
    EXPECT_EQ(byText, expected);
    const std::vector<TextView> two = {U"b2", U"b1"};
    EXPECT_EQ(sorter.order(two), (std::vector<std::uint32_t>{1, 0}));
}

TEST(naturalOrder, EqualNamesKeepTheirPlaces) {
    const std::vector<TextView> names = {U"x", U"a", U"x", U"a"};
    NaturalSorter sorter;
    EXPECT_EQ(sorter.order(names), (std::vector<std::uint32_t>{1, 3, 0, 2}));
    EXPECT_TRUE(sorter.order(std::vector<TextView>{}).empty());
}
