// Case conversion in every mode, with the small words or without, and the random choices of
// modes 6 and 7 taken from the input: the result is the conversion of the rules read one by one
// (Reference below), of the same length, with only ASCII letters changed and only in case.
//
// Input: the mode (a byte: bit 8 clear gives mode byte & 7, set a mode outside 0..7), a byte whose
// bit 1 hands in the small words, then NUL-separated fields: the text and the bits of the random
// choices.

#include "FuzzInput.h"
#include "text/ChangeCase.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace morwick;
using namespace morwick::text;

namespace {

constexpr std::size_t MaxText = 512;

bool isLetter(Char c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
Char upper(Char c) {
    return c >= U'a' && c <= U'z' ? c - 32 : c;
}
Char lower(Char c) {
    return c >= U'A' && c <= U'Z' ? c + 32 : c;
}
bool in(Char c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}
constexpr std::u32string_view Separators = U"\n\r !(-./:;?[\\_{";
constexpr std::u32string_view Ends = U"!.:;?";

// The choices of even odds, one bit each, from the input (round and round; false when none).
class Bits {
public:
    explicit Bits(std::string_view bytes) : m_bytes(bytes) {}
    bool next() {
        if (m_bytes.empty())
            return false;
        const std::size_t byte = (m_at / 8) % m_bytes.size();
        const bool bit = ((static_cast<unsigned char>(m_bytes[byte]) >> (m_at % 8)) & 1) != 0;
        ++m_at;
        return bit;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

bool keyWord(TextView text, std::size_t i, const SmallWords* smallWords) {
    if (!smallWords)
        return true;
    for (const Text& word : *smallWords) {
        if (i + word.size() > text.size())
            continue;
        bool same = true;
        for (std::size_t j = 0; j < word.size() && same; ++j)
            same = upper(text[i + j]) == upper(word[j]);
        if (same && (i + word.size() == text.size() || !isLetter(text[i + word.size()])))
            return false;
    }
    return true;
}

Text reference(TextView text, int mode, const SmallWords* smallWords, Bits& bits) {
    Text out(text);
    bool start = true;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Char c = out[i];
        switch (mode) {
        case 0:
            out[i] = lower(c);
            break;
        case 1:
            out[i] = upper(c);
            break;
        case 2:
            out[i] = c >= U'A' && c <= U'Z' ? lower(c) : upper(c);
            break;
        case 3:
        case 4:
            if (isLetter(c) && start) {
                if (mode == 3 || i == 0 || keyWord(text, i, smallWords))
                    out[i] = upper(c);
                start = false;
            } else if (in(c, Separators) && !(mode == 4 && in(c, Ends))) {
                start = true;
            }
            break;
        case 5:
            if (isLetter(c) && start) {
                out[i] = upper(c);
                start = false;
            } else if (in(c, Ends)) {
                start = true;
            }
            break;
        case 6:
            if (isLetter(c) && start) {
                if (keyWord(text, i, smallWords))
                    out[i] = upper(c);
                start = false;
            } else if (in(c, Separators)) {
                start = true;
            } else if (isLetter(c)) {
                out[i] = bits.next() ? upper(c) : lower(c);
            }
            break;
        case 7:
            out[i] = bits.next() ? upper(c) : lower(c);
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FieldReader input(fuzz::bytes(data, size));
    const std::uint8_t modeByte = input.byte();
    // Half of the bytes give the eight modes, the others a mode outside them.
    const int mode = (modeByte & 8) == 0 ? modeByte & 7 : static_cast<std::int8_t>(modeByte) * 3;
    const SmallWords* smallWords = (input.byte() & 1) != 0 ? &caseSmallWords() : nullptr;
    const Text text = input.text(MaxText);
    const std::string_view coinBytes = input.field();

    Bits coinBits(coinBytes);
    const Text result = changeCase(text, mode, smallWords, [&coinBits] { return coinBits.next(); });
    Bits referenceBits(coinBytes);
    FUZZ_CHECK(result == reference(text, mode, smallWords, referenceBits));

    FUZZ_CHECK(result.size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        FUZZ_CHECK(result[i] == text[i] ||
                   (isLetter(text[i]) && upper(result[i]) == upper(text[i])));
    // The modes without chance do not need a coin, and give the same without one.
    if (mode != 6 && mode != 7)
        FUZZ_CHECK(changeCase(text, mode, smallWords) == result);
    return 0;
}
