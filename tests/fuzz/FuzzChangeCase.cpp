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

namespace {

constexpr std::size_t MaxText = 512;

bool IsLetter(TChar c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
TChar Upper(TChar c) {
    return c >= U'a' && c <= U'z' ? c - 32 : c;
}
TChar Lower(TChar c) {
    return c >= U'A' && c <= U'Z' ? c + 32 : c;
}
bool In(TChar c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}
constexpr std::u32string_view Separators = U"\n\r !(-./:;?[\\_{";
constexpr std::u32string_view Ends = U"!.:;?";

// The choices of even odds, one bit each, from the input (round and round; false when none).
class TBits {
public:
    explicit TBits(std::string_view bytes) : bytes_(bytes) {}
    bool Next() {
        if (bytes_.empty())
            return false;
        const std::size_t byte = (at_ / 8) % bytes_.size();
        const bool bit = ((static_cast<unsigned char>(bytes_[byte]) >> (at_ % 8)) & 1) != 0;
        ++at_;
        return bit;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

bool KeyWord(TTextView text, std::size_t i, const TSmallWords* smallWords) {
    if (!smallWords)
        return true;
    for (const TText& word : *smallWords) {
        if (i + word.size() > text.size())
            continue;
        bool same = true;
        for (std::size_t j = 0; j < word.size() && same; ++j)
            same = Upper(text[i + j]) == Upper(word[j]);
        if (same && (i + word.size() == text.size() || !IsLetter(text[i + word.size()])))
            return false;
    }
    return true;
}

TText Reference(TTextView text, int mode, const TSmallWords* smallWords, TBits& bits) {
    TText out(text);
    bool start = true;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const TChar c = out[i];
        switch (mode) {
        case 0:
            out[i] = Lower(c);
            break;
        case 1:
            out[i] = Upper(c);
            break;
        case 2:
            out[i] = c >= U'A' && c <= U'Z' ? Lower(c) : Upper(c);
            break;
        case 3:
        case 4:
            if (IsLetter(c) && start) {
                if (mode == 3 || i == 0 || KeyWord(text, i, smallWords))
                    out[i] = Upper(c);
                start = false;
            } else if (In(c, Separators) && !(mode == 4 && In(c, Ends))) {
                start = true;
            }
            break;
        case 5:
            if (IsLetter(c) && start) {
                out[i] = Upper(c);
                start = false;
            } else if (In(c, Ends)) {
                start = true;
            }
            break;
        case 6:
            if (IsLetter(c) && start) {
                if (KeyWord(text, i, smallWords))
                    out[i] = Upper(c);
                start = false;
            } else if (In(c, Separators)) {
                start = true;
            } else if (IsLetter(c)) {
                out[i] = bits.Next() ? Upper(c) : Lower(c);
            }
            break;
        case 7:
            out[i] = bits.Next() ? Upper(c) : Lower(c);
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TFieldReader input(fuzz::Bytes(data, size));
    const std::uint8_t modeByte = input.Byte();
    // Half of the bytes give the eight modes, the others a mode outside them.
    const int mode = (modeByte & 8) == 0 ? modeByte & 7 : static_cast<std::int8_t>(modeByte) * 3;
    const TSmallWords* smallWords = (input.Byte() & 1) != 0 ? &CaseSmallWords() : nullptr;
    const TText text = input.Text(MaxText);
    const std::string_view coinBytes = input.Field();

    TBits coinBits(coinBytes);
    const TText result =
        ChangeCase(text, mode, smallWords, [&coinBits] { return coinBits.Next(); });
    TBits referenceBits(coinBytes);
    FUZZ_CHECK(result == Reference(text, mode, smallWords, referenceBits));

    FUZZ_CHECK(result.size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        FUZZ_CHECK(result[i] == text[i] ||
                   (IsLetter(text[i]) && Upper(result[i]) == Upper(text[i])));
    // The modes without chance do not need a coin, and give the same without one.
    if (mode != 6 && mode != 7)
        FUZZ_CHECK(ChangeCase(text, mode, smallWords) == result);
    return 0;
}
