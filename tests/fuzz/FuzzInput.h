#pragma once

// What every fuzz target shares: reading its input as fields and stopping at once, with the
// property named, when a property does not hold.

#include "text/Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// abort() rather than a return: libFuzzer keeps the input that broke the property.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view()
                     : std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input read front to back: a few header bytes, then fields separated by NUL bytes.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : m_rest(bytes) {}

    // The next byte, 0 once the input is used up.
    std::uint8_t byte() {
        if (m_rest.empty())
            return 0;
        const auto theByte = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return theByte;
    }
    // The bytes up to the next NUL (which is consumed) or to the end.
    std::string_view field() {
        const std::size_t end = m_rest.find('\0');
        const std::string_view theField = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return theField;
    }
    // A field as text, cut to limit characters so that one input stays one quick run.
    morwick::Text text(std::size_t limit) {
        morwick::Text theText = morwick::text::fromUtf8(field());
        if (theText.size() > limit)
            theText.resize(limit);
        return theText;
    }
    // The next count bytes, fewer at the end.
    std::string_view take(std::size_t count) {
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }
    bool empty() const { return m_rest.empty(); }
    std::string_view rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

} // namespace fuzz
