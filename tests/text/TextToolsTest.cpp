#include "text/TextTools.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace morwick;
using namespace morwick::text;

namespace {

std::string show(TextView text) {
    return toUtf8(text);
}

} // namespace

TEST(TextTools, CharacterClassesAreAsciiOnly) {
    struct Case {
        Char c;
        bool lower, upper;
        Char toLower, toUpper;
    };
    const Case cases[] = {
        {U'@', false, false, U'@', U'@'},       {U'A', false, true, U'a', U'A'},
        {U'M', false, true, U'm', U'M'},        {U'Z', false, true, U'z', U'Z'},
        {U'[', false, false, U'[', U'['},       {U'`', false, false, U'`', U'`'},
        {U'a', true, false, U'a', U'A'},        {U'q', true, false, U'q', U'Q'},
        {U'z', true, false, U'z', U'Z'},        {U'{', false, false, U'{', U'{'},
        {U'0', false, false, U'0', U'0'},       {U'\0', false, false, U'\0', U'\0'},
        {U'é', false, false, U'é', U'é'},       {U'É', false, false, U'É', U'É'},
        {U'ß', false, false, U'ß', U'ß'},       {0x1F3B5, false, false, 0x1F3B5, 0x1F3B5},
        {0xDCC1, false, false, 0xDCC1, 0xDCC1}, // an undecodable byte 0xC1 ("A" + 128)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.c));
        EXPECT_EQ(isLowerAscii(c.c), c.lower);
        EXPECT_EQ(isUpperAscii(c.c), c.upper);
        EXPECT_EQ(isLetterAscii(c.c), c.lower || c.upper);
        EXPECT_EQ(lowerAscii(c.c), c.toLower);
        EXPECT_EQ(upperAscii(c.c), c.toUpper);
    }
}

TEST(TextTools, WholeTextCaseFoldsOnlyAsciiLetters) {
    struct Case {
        TextView text, lower, upper;
    };
    const Case cases[] = {
        {U"", U"", U""},
        {U"Hello World 42", U"hello world 42", U"HELLO WORLD 42"},
        {U"Ça Été Über", U"Ça Été Über", U"ÇA ÉTé ÜBER"},
        {U"[`@{]", U"[`@{]", U"[`@{]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lowerAscii(c.text), c.lower) << show(c.text);
        EXPECT_EQ(upperAscii(c.text), c.upper) << show(c.text);
    }
}

TEST(TextTools, SameTextAsciiFoldsOnlyAsciiLetters) {
    struct Case {
        TextView a, b;
        bool same;
    };
    const Case cases[] = {
        {U"", U"", true},
        {U"Song.MP3", U"song.mp3", true},
        {U"abc", U"abcd", false},
        {U"abc", U"abd", false},
        {U"café", U"CAFÉ", false}, // é and É are not ASCII letters
        {U"CAFé", U"café", true},
        {U"@", U"`", false}, // neighbours of the letter ranges do not fold
        {U"[", U"{", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sameTextAscii(c.a, c.b), c.same) << show(c.a) << " / " << show(c.b);
        EXPECT_EQ(sameTextAscii(c.b, c.a), c.same) << show(c.b) << " / " << show(c.a);
    }
}

TEST(TextTools, RefusedCharsAreTheSevenPrintableOnes) {
    EXPECT_EQ(RefusedChars, TextView(U"\"/:<>\\|"));
    EXPECT_EQ(RefusedChars.size(), 7u);
}

TEST(TextTools, isValidFileName) {
    struct Case {
        Text name;
        bool valid;
    };
    const Case cases[] = {
        {U"", true},          {U"Song.mp3", true},
        {U"what?", true},     {U"star*.mp3", true},
        {U"a\tb", false},     {U"a\nb", false},
        {U"\x1F", false},     {Text(1, U'\0'), false},
        {U"a\x7F", true},     {U" ", true},
        {U"Café Über", true}, {Text{U'a', 0xDCFF}, true}, // an undecodable byte kept as is
        {U"a\"b", false},     {U"a/b", false},
        {U"a:b", false},      {U"a<b", false},
        {U"a>b", false},      {U"a\\b", false},
        {U"a|b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidFileName(c.name), c.valid) << show(c.name);
}

TEST(TextTools, formatThousands) {
    struct Case {
        std::uint64_t value;
        Char separator;
        TextView text;
    };
    const Case cases[] = {
        {0, U',', U"0"},
        {7, U',', U"7"},
        {100, U',', U"100"},
        {999, U',', U"999"},
        {1000, U',', U"1,000"},
        {12345, U',', U"12,345"},
        {100000, U',', U"100,000"},
        {999999, U',', U"999,999"},
        {1234567, U',', U"1,234,567"},
        {4294967296, U',', U"4,294,967,296"},
        {std::numeric_limits<std::uint64_t>::max(), U',', U"18,446,744,073,709,551,615"},
        {1234567, U'.', U"1.234.567"},
        {1234567, U'\u00A0', U"1\u00A0234\u00A0567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatThousands(c.value, c.separator), c.text) << c.value;
}

TEST(TextTools, digitsToInt) {
    constexpr std::int64_t maximum = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t minimum = std::numeric_limits<std::int64_t>::min();
    struct Case {
        TextView text;
        std::int64_t value;
    };
    const Case cases[] = {
        {U"", 0},
        {U"0", 0},
        {U"1,234,567", 1234567},
        {U"4,294,967,296", 4294967296},
        {U"0007", 7},
        {U"1 024 KB", 1024},
        {U"a1b2c", 12},
        {U"-5", -5},
        {U"--5", 5},
        {U"5-", 5},    // the "-" is met before any digit and negates nothing
        {U"-1-2", -8}, // 2, then -2, then -2 + 10, then -8
        {U"1,0", 10},  // zeros move the place value too
        {U"9,223,372,036,854,775,807", maximum},
        {U"-9223372036854775808", minimum},
        // Too many digits saturate rather than wrap.
        {U"9223372036854775808", maximum},
        {U"99999999999999999999999999999", maximum},
        {U"-99999999999999999999999999999", minimum},
        {U"1000000000000000000000000000000001", maximum},
    };
    for (const Case& c : cases)
        EXPECT_EQ(digitsToInt(c.text), c.value) << show(c.text);
}

TEST(TextTools, DigitsToIntReadsBackFormatThousands) {
    const std::uint64_t values[] = {0, 1, 999, 1000, 65536, 4294967296, 9223372036854775807ULL};
    for (std::uint64_t value : values)
        EXPECT_EQ(digitsToInt(formatThousands(value, U',')), static_cast<std::int64_t>(value));
}

TEST(TextTools, includeSlash) {
    EXPECT_EQ(PathSeparator, U'/');
    struct Case {
        TextView path, result;
    };
    const Case cases[] = {
        {U"", U"/"},
        {U"/", U"/"},
        {U"/home/me", U"/home/me/"},
        {U"/home/me/", U"/home/me/"},
        {U"music", U"music/"},
        {U"C:", U"C:/"},       // the colon is no separator here
        {U"dir\\", U"dir\\/"}, // nor is the backslash
    };
    for (const Case& c : cases)
        EXPECT_EQ(includeSlash(c.path), c.result) << show(c.path);
}

TEST(TextTools, extensionOnly) {
    struct Case {
        TextView name, extension;
    };
    const Case cases[] = {
        {U"", U""},
        {U"song.mp3", U"mp3"},
        {U"archive.tar.gz", U"gz"},
        {U".profile", U"profile"},
        {U"name.", U""},
        {U"noext", U""},
        {U".", U""},
        {U"dir.d/file", U""},
        {U"dir.d/file.txt", U"txt"},
        {U"a.b:c", U"b:c"},   // the colon is no separator here
        {U"a.b\\c", U"b\\c"}, // nor is the backslash
        {U"Café.Ogg", U"Ogg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extensionOnly(c.name), c.extension) << show(c.name);
}

TEST(TextTools, trimPadding) {
    struct Case {
        Text text, result;
    };
    const Case cases[] = {
        {U"", U""},
        {U"  ", U"  "}, // fewer than three characters stay
        {U"a ", U"a "},
        {Text{U'a', U'\0'}, Text{U'a', U'\0'}},
        {U"   ", U""},
        {U"ab ", U"ab"},
        {U"abc", U"abc"},
        {U"Title   ", U"Title"},
        {U"ab \t", U"ab "}, // only the run of the last character goes
        {U"ab\t\t ", U"ab\t\t"},
        {Text{U'a', U'b', U'\0', U'\0', U'\0'}, U"ab"}, // ID3v1 fields padded with zeros
        {U"ab\x1F\x1F", U"ab"},
        {U"ab!!", U"ab!!"}, // only codes up to 32 are padding
        {U"ab\u00A0\u00A0", U"ab\u00A0\u00A0"},
        {U"a b  c", U"a b  c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trimPadding(c.text), c.result) << show(c.text);
}

TEST(TextTools, copyMiddle) {
    struct Case {
        TextView text;
        int head, tail;
        TextView result;
    };
    const Case cases[] = {
        {U"edSearchWhatExp", 0, 3, U"edSearchWhat"},
        {U"ab", 0, 3, U""},
        {U"abc", 0, 3, U""},
        {U"abcd", 0, 3, U"a"},
        {U"abcdef", 0, 0, U"abcdef"},
        {U"abcdef", 1, 1, U"bcde"},
        {U"abcdef", 2, 3, U"c"},
        {U"abcdef", 3, 3, U""},
        {U"abcdef", 4, 3, U""},
        {U"abcdef", 6, 0, U""},
        {U"abcdef", 9, 0, U""},
        {U"", 0, 0, U""},
        // Counts outside the text are held to its bounds.
        {U"abcdef", -2, 0, U"abcdef"},
        {U"abcdef", 0, -2, U"abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(copyMiddle(c.text, c.head, c.tail), c.result)
            << show(c.text) << " " << c.head << " " << c.tail;
}

TEST(TextTools, PadLeftAndZeroPad) {
    struct Case {
        int width;
        Char pad;
        std::int64_t value;
        TextView result;
    };
    const Case cases[] = {
        {3, U'0', 7, U"007"},
        {3, U'0', 1234, U"1234"},
        {3, U'0', 123, U"123"},
        {1, U'0', 0, U"0"},
        {4, U'0', 0, U"0000"},
        {0, U'0', 5, U"5"},
        {-3, U'0', 5, U"5"},
        {5, U' ', 42, U"   42"},
        {4, U'0', -7, U"00-7"}, // the pad goes before the sign
        {2, U'0', -7, U"-7"},
        {0, U'0', std::numeric_limits<std::int64_t>::min(), U"-9223372036854775808"},
        {0, U'0', std::numeric_limits<std::int64_t>::max(), U"9223372036854775807"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(padLeft(c.width, c.pad, c.value), c.result) << c.width << " " << c.value;
        if (c.pad == U'0') {
            EXPECT_EQ(zeroPad(c.width, c.value), c.result) << c.width << " " << c.value;
        }
    }
}

TEST(TextTools, SubstrAtAndSubstrAtCase) {
    struct Case {
        TextView text, part;
        std::int64_t p;
        bool exact, folded;
    };
    const Case cases[] = {
        {U"Rock", U"ROCK", 1, false, true},
        {U"Rock", U"Rock", 1, true, true},
        {U"Rock", U"Ro", 1, true, true},
        {U"Rock", U"ck", 3, true, true},
        {U"Rock", U"CK", 3, false, true},
        {U"Rock", U"ck", 2, false, false},
        {U"Rock", U"ck", 4, false, false}, // would run past the end
        {U"Rock", U"k", 4, true, true},
        {U"Rock", U"k", 5, false, false},
        {U"Rock", U"Rocks", 1, false, false},
        {U"Rock", U"", 1, false, false}, // an empty part never occurs
        {U"", U"", 1, false, false},
        {U"", U"a", 1, false, false},
        {U"Rock", U"R", 0, false, false}, // positions before the text never match
        {U"Rock", U"R", -1, false, false},
        {U"café", U"CAFÉ", 1, false, false}, // é is no ASCII letter
        {U"CAFé", U"café", 1, false, true},
        {U"a@b", U"A`B", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.text) + " / " + show(c.part) + " at " + std::to_string(c.p));
        EXPECT_EQ(substrAt(c.text, c.part, c.p), c.exact);
        EXPECT_EQ(substrAtCase(c.text, c.part, c.p, true), c.exact);
        EXPECT_EQ(substrAtCase(c.text, c.part, c.p, false), c.folded);
    }
}

TEST(TextTools, extractBetween) {
    struct Case {
        TextView text;
        std::int64_t p;
        TextView open, close;
        TextView name;
        std::int64_t consumed;
    };
    const Case cases[] = {
        {U"*{x}", 2, U"{", U"}", U"x", 3},
        {U"{x}", 1, U"{", U"}", U"x", 3},
        {U"a{x}b", 2, U"{", U"}", U"x", 3},
        {U"*{abcdefghijkl}", 2, U"{", U"}", U"abcdefghijkl", 14},
        {U"*{}x", 2, U"{", U"}", U"", 2},
        {U"*{a}{b}x", 2, U"{", U"}", U"a", 3},
        {U"*{a}{b}x", 5, U"{", U"}", U"b", 3},
        {U"{a}b}", 1, U"{", U"}", U"a", 3}, // the first closing marker ends the name
        // A missing closing marker: the name runs to the end, the marker still counts.
        {U"*{xy", 2, U"{", U"}", U"xy", 4},
        {U"*{name - &", 2, U"{", U"}", U"name - &", 10},
        {U"*{ab", 2, U"{", U"", U"ab", 3},
        // Not recognised.
        {U"*{}", 2, U"{", U"}", U"", 0}, // no room for a name
        {U"*{x", 2, U"{", U"}", U"", 0},
        {U"*{x}", 1, U"{", U"}", U"", 0},
        {U"*{x}", 3, U"{", U"}", U"", 0},
        {U"*{x}", 0, U"{", U"}", U"", 0},
        {U"{x}", -1, U"{", U"}", U"", 0},
        {U"*{x}", 9, U"{", U"}", U"", 0},
        {U"*{x}", 2, U"", U"}", U"", 0},
        {U"", 1, U"{", U"}", U"", 0},
        // Markers of several characters.
        {U"*<<ab>>c", 2, U"<<", U">>", U"ab", 6},
        {U"*<<ab>", 2, U"<<", U">>", U"ab>", 7},
        {U"*<<>>", 2, U"<<", U">>", U"", 0},
        {U"*<<>>x", 2, U"<<", U">>", U"", 4},
        {U"*<ab", 2, U"<<", U">>", U"", 0},
        {U"*[[a]][[b]]", 2, U"[[", U"]]", U"a", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.text) + " at " + std::to_string(c.p) + " " + show(c.open) + " " +
                     show(c.close));
        const Extracted extracted = extractBetween(c.text, c.p, c.open, c.close);
        EXPECT_EQ(extracted.name, c.name);
        EXPECT_EQ(extracted.consumed, c.consumed);
    }
}
