// The Unicode text tools on any text: the case modes with every Unicode letter change only
// letters, one code point to the simple mapping of the same one; the composed form keeps the
// escaped bytes in their order and is its own composed form; the natural order
// is a strict order that the sorter follows.
//
// Input: the mode (a byte, & 7), then NUL-separated fields: three texts and the bits of the
// random choices.

#include "FuzzInput.h"
#include "text/ChangeCase.h"
#include "text/NaturalOrder.h"
#include "text/UnicodeLetters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace morwick;
using namespace morwick::text;

namespace {

constexpr std::size_t MaxText = 256;

int sign(int value) {
    return (value > 0) - (value < 0);
}

Text escapedBytes(TextView text) {
    Text bytes;
    for (const Char c : text)
        if (isByteEscape(c))
            bytes.push_back(c);
    return bytes;
}

void checkCase(TextView text, int mode, std::string_view coinBytes) {
    std::size_t at = 0;
    const CaseCoin coin = [&] {
        if (coinBytes.empty())
            return false;
        const auto byte = static_cast<unsigned char>(coinBytes[(at / 8) % coinBytes.size()]);
        return ((byte >> (at++ % 8)) & 1) != 0;
    };
    const Text result = changeCase(text, mode, &caseSmallWords(), coin, CaseLetters::Unicode);
    FUZZ_CHECK(result.size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        FUZZ_CHECK(result[i] == c || (isLetterUnicode(c) && (result[i] == upperUnicode(c) ||
                                                             result[i] == lowerUnicode(c) ||
                                                             result[i] == titleUnicode(c))));
    }
    if (mode != static_cast<int>(CaseMode::Hacker) && mode != static_cast<int>(CaseMode::Random))
        FUZZ_CHECK(changeCase(text, mode, &caseSmallWords(), CaseCoin(), CaseLetters::Unicode) ==
                   result);
}

void checkComposed(TextView text) {
    const Text composed = composedNfc(text);
    FUZZ_CHECK(escapedBytes(composed) == escapedBytes(text));
    FUZZ_CHECK(composedNfc(composed) == composed);
}

void checkOrder(const std::array<Text, 3>& texts) {
    for (const Text& a : texts) {
        FUZZ_CHECK(compareNatural(a, a) == 0);
        for (const Text& b : texts) {
            const int ab = sign(compareNatural(a, b));
            FUZZ_CHECK(ab == -sign(compareNatural(b, a)));
            FUZZ_CHECK((ab == 0) == (a == b));
        }
    }
    // The sorter's order over texts and over their bytes is the order of the comparison.
    const std::vector<TextView> views(texts.begin(), texts.end());
    NaturalSorter sorter;
    const std::vector<std::uint32_t> order = sorter.order(views);
    FUZZ_CHECK(order.size() == texts.size());
    for (std::size_t i = 1; i < order.size(); ++i)
        FUZZ_CHECK(compareNatural(texts[order[i - 1]], texts[order[i]]) <= 0);
    std::array<std::string, 3> bytes;
    for (std::size_t i = 0; i < texts.size(); ++i)
        bytes[i] = toUtf8(texts[i]);
    const std::vector<std::string_view> byteViews(bytes.begin(), bytes.end());
    const std::vector<std::uint32_t> byteOrder = sorter.order(byteViews);
    for (std::size_t i = 1; i < byteOrder.size(); ++i) {
        const TextView before = texts[byteOrder[i - 1]];
        const TextView after = texts[byteOrder[i]];
        // Equal keys leave bytes and code points to differ in their order of escaped bytes only.
        std::string keyBefore;
        std::string keyAfter;
        appendNaturalKey(keyBefore, before);
        appendNaturalKey(keyAfter, after);
        FUZZ_CHECK(keyBefore <= keyAfter);
        if (keyBefore == keyAfter)
            FUZZ_CHECK(bytes[byteOrder[i - 1]] <= bytes[byteOrder[i]]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FieldReader input(fuzz::bytes(data, size));
    const int mode = input.byte() & 7;
    std::array<Text, 3> texts;
    for (Text& text : texts)
        text = input.text(MaxText);
    const std::string_view coinBytes = input.field();
    checkCase(texts[0], mode, coinBytes);
    checkComposed(texts[0]);
    checkOrder(texts);
    return 0;
}
