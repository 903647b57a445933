#include "text/UnicodeLetters.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <vector>

namespace morwick::text {

namespace {

UChar32 icu(Char c) {
    return static_cast<UChar32>(c);
}

// Lone surrogates (our escaped bytes) and values beyond Unicode map to themselves.
bool mappable(Char c) {
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

void appendUtf16(std::vector<UChar>& out, Char c) {
    if (c < 0x10000) {
        out.push_back(static_cast<UChar>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<UChar>(0xD800 + (c >> 10)));
    out.push_back(static_cast<UChar>(0xDC00 + (c & 0x3FF)));
}

void appendFromUtf16(Text& out, const UChar* units, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Char unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(unit);
        }
    }
}

// One run without escaped bytes; left as it is when ICU cannot compose it.
void appendComposed(Text& out, TextView run, const UNormalizer2* nfc, std::vector<UChar>& source,
                    std::vector<UChar>& target) {
    source.clear();
    for (const Char c : run)
        appendUtf16(source, c);
    UErrorCode status = U_ZERO_ERROR;
    if (unorm2_isNormalized(nfc, source.data(), static_cast<int32_t>(source.size()), &status) &&
        U_SUCCESS(status)) {
        out.append(run);
        return;
    }
    // Mostly shorter, but a few marks (U+0344) decompose for good: the length ICU asks for
    // then.
    target.resize(source.size() + 8);
    status = U_ZERO_ERROR;
    int32_t length = unorm2_normalize(nfc, source.data(), static_cast<int32_t>(source.size()),
                                      target.data(), static_cast<int32_t>(target.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        target.resize(static_cast<std::size_t>(length));
        status = U_ZERO_ERROR;
        length = unorm2_normalize(nfc, source.data(), static_cast<int32_t>(source.size()),
                                  target.data(), static_cast<int32_t>(target.size()), &status);
    }
    if (U_FAILURE(status)) {
        out.append(run);
        return;
    }
    appendFromUtf16(out, target.data(), static_cast<std::size_t>(length));
}

} // namespace

bool isLetterUnicode(Char c) {
    return mappable(c) && u_isalpha(icu(c));
}

bool isUpperUnicode(Char c) {
    return mappable(c) && u_isupper(icu(c));
}

Char upperUnicode(Char c) {
    return mappable(c) ? static_cast<Char>(u_toupper(icu(c))) : c;
}

Char lowerUnicode(Char c) {
    return mappable(c) ? static_cast<Char>(u_tolower(icu(c))) : c;
}

Char titleUnicode(Char c) {
    return mappable(c) ? static_cast<Char>(u_totitle(icu(c))) : c;
}

Char foldUnicode(Char c) {
    return mappable(c) ? static_cast<Char>(u_foldCase(icu(c), U_FOLD_CASE_DEFAULT)) : c;
}

Text composedNfc(TextView text) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status))
        return Text(text);
    Text result;
    result.reserve(text.size());
    std::vector<UChar> source;
    std::vector<UChar> target;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && mappable(text[i]))
            continue;
        if (i > start)
            appendComposed(result, text.substr(start, i - start), nfc, source, target);
        if (i < text.size())
            result.push_back(text[i]);
        start = i + 1;
    }
    return result;
}

} // namespace morwick::text
