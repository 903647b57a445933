#include "text/Text.h"

#include <gtest/gtest.h>

using namespace morwick;
using namespace morwick::text;

TEST(TextCodec, DecodesValidUtf8ToCodePoints) {
    EXPECT_EQ(fromUtf8("abc"), U"abc");
    EXPECT_EQ(fromUtf8("caf\xC3\xA9"), U"café");
    EXPECT_EQ(fromUtf8("\xE2\x82\xAC"), U"\u20AC");
    EXPECT_EQ(fromUtf8("\xF0\x9F\x8E\xB5"), U"\U0001F3B5");
    EXPECT_EQ(fromUtf8(std::string_view("a\0b", 3)), (Text{U'a', 0, U'b'}));
}

TEST(TextCodec, InvalidBytesSurviveTheRoundTrip) {
    const std::string cases[] = {
        "\xFF",                 // never valid
        "Song\xE9.mp3",         // Latin-1 on disk
        "\xC0\xAF",             // overlong slash
        "\xED\xA0\x80",         // encoded surrogate
        "\xED\xB2\x80",         // encoded form of an escape code point itself
        "\xF4\x90\x80\x80",     // above U+10FFFF
        "\xE2\x82",             // truncated sequence at the end
        "\x80\x80 ok \xC3\xA9", // stray continuation bytes mixed with valid text
    };
    for (const std::string& bytes : cases) {
        const Text text = fromUtf8(bytes);
        EXPECT_EQ(toUtf8(text), bytes) << "bytes of length " << bytes.size();
    }
    EXPECT_EQ(fromUtf8("\xFF"), Text(1, 0xDCFF));
    EXPECT_EQ(fromUtf8("Song\xE9"), (Text{U'S', U'o', U'n', U'g', 0xDCE9}));
}

TEST(TextCodec, EncodesLoneSurrogatesAsReplacement) {
    EXPECT_EQ(toUtf8(Text(1, 0xD800)), "\xEF\xBF\xBD");
}

// Appending gives what toUtf8 gives, after what was there: runs of ASCII, every length of
// UTF-8, escaped bytes and replaced surrogates, at either end or alone.
TEST(TextCodec, AppendingEncodesAsToUtf8) {
    const Text cases[] = {
        U"",
        U"plain ascii",
        U"caf\u00E9",
        U"\u00E9t\u00E9",
        U"\u20AC \U0001F3B5 a",
        Text{0xDCFF},
        Text{U'a', 0xDCE9, U'b', 0xD800, 0x7F, 0},
        Text{0xDC80, 0xDC80, U'x'},
    };
    for (const Text& text : cases) {
        std::string out = "head ";
        appendUtf8Text(out, text);
        EXPECT_EQ(out, "head " + toUtf8(text));
    }
    std::string out = "x";
    appendUtf8Text(out, Text{U'a', 0xDCE9, U'\u00E9', 0xD800});
    EXPECT_EQ(out, "xa\xE9\xC3\xA9\xEF\xBF\xBD");
    out = "y";
    appendAsciiRun(out, U"abc");
    EXPECT_EQ(out, "yabc");
}

TEST(TextCodec, Latin1IsOneBytePerCodePoint) {
    EXPECT_EQ(fromLatin1("Caf\xE9"), U"Café");
    EXPECT_EQ(toLatin1(U"Café"), "Caf\xE9");
    EXPECT_EQ(toLatin1(U"\u20AC"), "?");
}
