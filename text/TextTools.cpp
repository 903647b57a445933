#include "text/TextTools.h"

#include <algorithm>
#include <limits>

namespace {

// Decimal digits of a magnitude, most significant first; "0" for zero.
TText DecimalDigits(std::uint64_t value) {
    TText digits;
    do {
        digits.push_back(static_cast<TChar>(U'0' + value % 10));
        value /= 10;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

TText SignedDecimal(std::int64_t value) {
    // The magnitude in unsigned arithmetic, so that the smallest value has one too.
    const std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                              : static_cast<std::uint64_t>(value);
    TText text = DecimalDigits(magnitude);
    if (value < 0)
        text.insert(text.begin(), U'-');
    return text;
}

// Whether part fits at 1-based position p; a position before the text never fits.
bool Fits(TTextView text, TTextView part, std::int64_t p) {
    if (part.empty() || text.empty() || p < 1 || part.size() > text.size())
        return false;
    return p - 1 <= static_cast<std::int64_t>(text.size() - part.size());
}

} // namespace

bool IsLowerAscii(TChar c) {
    return c >= U'a' && c <= U'z';
}

bool IsUpperAscii(TChar c) {
    return c >= U'A' && c <= U'Z';
}

bool IsLetterAscii(TChar c) {
    return IsLowerAscii(c) || IsUpperAscii(c);
}

TChar LowerAscii(TChar c) {
    return IsUpperAscii(c) ? c + (U'a' - U'A') : c;
}

TChar UpperAscii(TChar c) {
    return IsLowerAscii(c) ? c - (U'a' - U'A') : c;
}

TText LowerAscii(TTextView text) {
    TText result(text);
    for (TChar& c : result)
        c = LowerAscii(c);
    return result;
}

TText UpperAscii(TTextView text) {
    TText result(text);
    for (TChar& c : result)
        c = UpperAscii(c);
    return result;
}

bool SameTextAscii(TTextView a, TTextView b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](TChar x, TChar y) {
               return UpperAscii(x) == UpperAscii(y);
           });
}

bool IsValidFileName(TTextView name) {
    return std::none_of(name.begin(), name.end(),
                        [](TChar c) { return c < 32 || RefusedChars.find(c) != TTextView::npos; });
}

TText FormatThousands(std::uint64_t value, TChar separator) {
    const TText digits = DecimalDigits(value);
    TText result;
    result.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result.push_back(separator);
        result.push_back(digits[i]);
    }
    return result;
}

std::int64_t DigitsToInt(TTextView text) {
    // Wide sums held within a bound, so that a text with more digits than fit saturates
    // (and sorts at the far end) instead of overflowing.
    using TWide = __int128;
    constexpr TWide bound = static_cast<TWide>(10'000'000'000'000'000'000ULL) * 10;
    TWide sum = 0;
    TWide place = 1;
    for (std::size_t i = text.size(); i-- > 0;) {
        const TChar c = text[i];
        if (c >= U'0' && c <= U'9') {
            sum = std::clamp<TWide>(sum + (c - U'0') * place, -bound, bound);
            place = std::min<TWide>(place * 10, bound);
        } else if (c == U'-') {
            sum = -sum;
        }
    }
    return static_cast<std::int64_t>(std::clamp<TWide>(
        sum, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()));
}

TText IncludeSlash(TTextView path) {
    TText result(path);
    if (result.empty() || result.back() != PathSeparator)
        result.push_back(PathSeparator);
    return result;
}

TText ExtensionOnly(TTextView name) {
    const TChar stops[] = {U'.', PathSeparator};
    const size_t last = name.find_last_of(TTextView(stops, std::size(stops)));
    if (last == TTextView::npos || name[last] != U'.')
        return {};
    return TText(name.substr(last + 1));
}

TText TrimPadding(TTextView text) {
    if (text.size() < 3)
        return TText(text);
    const TChar last = text.back();
    if (last > 32)
        return TText(text);
    const size_t keep = text.find_last_not_of(last);
    return TText(keep == TTextView::npos ? TTextView() : text.substr(0, keep + 1));
}

TText CopyMiddle(TTextView text, int head, int tail) {
    // Counts outside the text are held to its bounds.
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    const std::int64_t first = std::max<std::int64_t>(head, 0);
    const std::int64_t end = std::min<std::int64_t>(length - tail, length);
    if (end <= first)
        return {};
    return TText(text.substr(static_cast<size_t>(first), static_cast<size_t>(end - first)));
}

TText PadLeft(int width, TChar pad, std::int64_t value) {
    TText text = SignedDecimal(value);
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.insert(text.begin(), static_cast<size_t>(width) - text.size(), pad);
    return text;
}

TText ZeroPad(int width, std::int64_t value) {
    return PadLeft(width, U'0', value);
}

bool SubstrAt(TTextView text, TTextView part, std::int64_t p) {
    return Fits(text, part, p) && text.substr(static_cast<size_t>(p - 1), part.size()) == part;
}

bool SubstrAtCase(TTextView text, TTextView part, std::int64_t p, bool matchCase) {
    if (matchCase)
        return SubstrAt(text, part, p);
    return Fits(text, part, p) &&
           SameTextAscii(text.substr(static_cast<size_t>(p - 1), part.size()), part);
}

TExtracted ExtractBetween(TTextView text, std::int64_t p, TTextView open, TTextView close) {
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    const std::int64_t openLength = static_cast<std::int64_t>(open.size());
    const std::int64_t closeLength = static_cast<std::int64_t>(close.size());
    if (p < 1 || open.empty() || p + openLength + closeLength > length || !SubstrAt(text, open, p))
        return {};
    const std::int64_t nameStart = p + openLength;
    std::int64_t nameEnd = nameStart;
    while (nameEnd <= length && !SubstrAt(text, close, nameEnd))
        ++nameEnd;
    TExtracted result;
    result.Name = TText(
        text.substr(static_cast<size_t>(nameStart - 1), static_cast<size_t>(nameEnd - nameStart)));
    result.Consumed = openLength + static_cast<std::int64_t>(result.Name.size()) + closeLength;
    return result;
}
