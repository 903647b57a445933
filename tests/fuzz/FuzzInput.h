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

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view()
                     : std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input read front to back: a few header bytes, then fields separated by NUL bytes.
class TFieldReader {
public:
    explicit TFieldReader(std::string_view bytes) : rest_(bytes) {}

    // The next byte, 0 once the input is used up.
    std::uint8_t Byte() {
        if (rest_.empty())
            return 0;
        const auto byte = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return byte;
    }
    // The bytes up to the next NUL (which is consumed) or to the end.
    std::string_view Field() {
        const std::size_t end = rest_.find('\0');
        const std::string_view field = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return field;
    }
    // A field as text, cut to limit characters so that one input stays one quick run.
    TText Text(std::size_t limit) {
        TText text = FromUtf8(Field());
        if (text.size() > limit)
            text.resize(limit);
        return text;
    }
    // The next count bytes, fewer at the end.
    std::string_view Take(std::size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }
    bool Empty() const { return rest_.empty(); }
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

} // namespace fuzz
