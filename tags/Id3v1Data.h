#pragma once

// The tag record kept with a list entry: a fixed-size block without pointers, so that it can be
// copied whole. Text fields are a length byte and room for their maximum of Latin-1 characters.

#include "text/Text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace morwick::tags {

template <std::size_t Capacity> struct ShortString {
    std::uint8_t length = 0;
    std::array<char, Capacity> chars{};

    Text text() const;
    // Cut to the capacity; characters above 255 are stored as "?".
    void assign(TextView text);
    // The same for Latin-1 bytes, one byte one character, with no text in between.
    void assignLatin1(std::string_view bytes);
    bool operator==(const ShortString&) const = default;
};

struct Id3v1Data {
    ShortString<30> title;
    ShortString<30> artist;
    ShortString<30> album;
    ShortString<29> comment;
    ShortString<4> year;
    std::uint8_t track = 0;
    ShortString<20> genre;
    bool operator==(const Id3v1Data&) const = default;
};

static_assert(std::is_trivially_copyable_v<Id3v1Data>);
static_assert(sizeof(Id3v1Data) == 150);

template <std::size_t Capacity> Text ShortString<Capacity>::text() const {
    return text::fromLatin1(std::string_view(chars.data(), length));
}

template <std::size_t Capacity> void ShortString<Capacity>::assign(TextView text) {
    const std::size_t count = text.size() < Capacity ? text.size() : Capacity;
    chars.fill(0);
    for (std::size_t i = 0; i < count; ++i)
        chars[i] = text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
    length = static_cast<std::uint8_t>(count);
}

template <std::size_t Capacity> void ShortString<Capacity>::assignLatin1(std::string_view bytes) {
    const std::size_t count = bytes.size() < Capacity ? bytes.size() : Capacity;
    chars.fill(0);
    if (count > 0) // an empty view may hold no pointer at all
        std::memcpy(chars.data(), bytes.data(), count);
    length = static_cast<std::uint8_t>(count);
}

} // namespace morwick::tags
