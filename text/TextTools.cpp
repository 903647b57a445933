#include "text/TextTools.h"

#include <algorithm>
#include <array>
#include <limits>

namespace morwick::text {

namespace {

// Decimal digits of a magnitude, most significant first; "0" for zero.
Text decimalDigits(std::uint64_t value) {
    Text digits;
    do {
        digits.push_back(static_cast<Char>(U'0' + value % 10));
        value /= 10;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

Text signedDecimal(std::int64_t value) {
    // The magnitude in unsigned arithmetic, so that the smallest value has one too.
    const std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                              : static_cast<std::uint64_t>(value);
    Text text = decimalDigits(magnitude);
    if (value < 0)
        text.insert(text.begin(), U'-');
    return text;
}

// Whether part fits at 1-based position p; a position before the text never fits.
bool fits(TextView text, TextView part, std::int64_t p) {
    if (part.empty() || text.empty() || p < 1 || part.size() > text.size())
        return false;
    return p - 1 <= static_cast<std::int64_t>(text.size() - part.size());
}

} // namespace

bool isLowerAscii(Char c) {
    return c >= U'a' && c <= U'z';
}

bool isUpperAscii(Char c) {
    return c >= U'A' && c <= U'Z';
}

bool isLetterAscii(Char c) {
    return isLowerAscii(c) || isUpperAscii(c);
}

Char lowerAscii(Char c) {
    return isUpperAscii(c) ? c + (U'a' - U'A') : c;
}

Char upperAscii(Char c) {
    return isLowerAscii(c) ? c - (U'a' - U'A') : c;
}

Text lowerAscii(TextView text) {
    Text result(text);
    for (Char& c : result)
        c = lowerAscii(c);
    return result;
}

Text upperAscii(TextView text) {
    Text result(text);
    for (Char& c : result)
        c = upperAscii(c);
    return result;
}

bool sameTextAscii(TextView a, TextView b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Char x, Char y) {
               return upperAscii(x) == upperAscii(y);
           });
}

namespace {

// For each ASCII character, whether a name may hold it: looked up once per character of every
// name a batch renames.
constexpr std::array<bool, 128> AllowedAscii = [] {
    std::array<bool, 128> allowed{};
    for (std::size_t c = 32; c < allowed.size(); ++c)
        allowed[c] = RefusedChars.find(static_cast<Char>(c)) == TextView::npos;
    return allowed;
}();

} // namespace

bool isValidFileName(TextView name) {
    return std::all_of(name.begin(), name.end(),
                       [](Char c) { return c >= AllowedAscii.size() || AllowedAscii[c]; });
}

Text formatThousands(std::uint64_t value, Char separator) {
    const Text digits = decimalDigits(value);
    Text result;
    result.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result.push_back(separator);
        result.push_back(digits[i]);
    }
    return result;
}

std::int64_t digitsToInt(TextView text) {
    // Wide sums held within a bound, so that a text with more digits than fit saturates
    // (and sorts at the far end) instead of overflowing.
    using Wide = __int128;
    constexpr Wide bound = static_cast<Wide>(10'000'000'000'000'000'000ULL) * 10;
    Wide sum = 0;
    Wide place = 1;
    for (std::size_t i = text.size(); i-- > 0;) {
        const Char c = text[i];
        if (c >= U'0' && c <= U'9') {
            sum = std::clamp<Wide>(sum + (c - U'0') * place, -bound, bound);
            place = std::min<Wide>(place * 10, bound);
        } else if (c == U'-') {
            sum = -sum;
        }
    }
    return static_cast<std::int64_t>(std::clamp<Wide>(sum, std::numeric_limits<std::int64_t>::min(),
                                                      std::numeric_limits<std::int64_t>::max()));
}

Text includeSlash(TextView path) {
    Text result(path);
    if (result.empty() || result.back() != PathSeparator)
        result.push_back(PathSeparator);
    return result;
}

Text extensionOnly(TextView name) {
    const Char stops[] = {U'.', PathSeparator};
    const size_t last = name.find_last_of(TextView(stops, std::size(stops)));
    if (last == TextView::npos || name[last] != U'.')
        return {};
    return Text(name.substr(last + 1));
}

Text trimPadding(TextView text) {
    if (text.size() < 3)
        return Text(text);
    const Char last = text.back();
    if (last > 32)
        return Text(text);
    const size_t keep = text.find_last_not_of(last);
    return Text(keep == TextView::npos ? TextView() : text.substr(0, keep + 1));
}

Text copyMiddle(TextView text, int head, int tail) {
    // Counts outside the text are held to its bounds.
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    const std::int64_t first = std::max<std::int64_t>(head, 0);
    const std::int64_t end = std::min<std::int64_t>(length - tail, length);
    if (end <= first)
        return {};
    return Text(text.substr(static_cast<size_t>(first), static_cast<size_t>(end - first)));
}

Text padLeft(int width, Char pad, std::int64_t value) {
    Text text = signedDecimal(value);
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.insert(text.begin(), static_cast<size_t>(width) - text.size(), pad);
    return text;
}

Text zeroPad(int width, std::int64_t value) {
    return padLeft(width, U'0', value);
}

bool substrAt(TextView text, TextView part, std::int64_t p) {
    return fits(text, part, p) && text.substr(static_cast<size_t>(p - 1), part.size()) == part;
}

bool substrAtCase(TextView text, TextView part, std::int64_t p, bool matchCase) {
    if (matchCase)
        return substrAt(text, part, p);
    return fits(text, part, p) &&
           sameTextAscii(text.substr(static_cast<size_t>(p - 1), part.size()), part);
}

Extracted extractBetween(TextView text, std::int64_t p, TextView open, TextView close) {
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    const std::int64_t openLength = static_cast<std::int64_t>(open.size());
    const std::int64_t closeLength = static_cast<std::int64_t>(close.size());
    if (p < 1 || open.empty() || p + openLength + closeLength > length || !substrAt(text, open, p))
        return {};
    const std::int64_t nameStart = p + openLength;
    std::int64_t nameEnd = nameStart;
    while (nameEnd <= length && !substrAt(text, close, nameEnd))
        ++nameEnd;
    Extracted result;
    result.name = Text(
        text.substr(static_cast<size_t>(nameStart - 1), static_cast<size_t>(nameEnd - nameStart)));
    result.consumed = openLength + static_cast<std::int64_t>(result.name.size()) + closeLength;
    return result;
}

} // namespace morwick::text
