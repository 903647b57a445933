#pragma once

// The tag record kept with a list entry: a fixed-size block without pointers, so that it can be
// copied whole. Text fields are a length byte and room for their maximum of Latin-1 characters.

#include "text/Text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

template <std::size_t Capacity> struct TShortString {
    std::uint8_t Length = 0;
    std::array<char, Capacity> Chars{};

    TText Text() const;
    // Cut to the capacity; characters above 255 are stored as "?".
    void Assign(TTextView text);
    // The same for Latin-1 bytes, one byte one character, with no text in between.
    void AssignLatin1(std::string_view bytes);
    bool operator==(const TShortString&) const = default;
};

struct TId3v1Data {
    TShortString<30> Title;
    TShortString<30> Artist;
    TShortString<30> Album;
    TShortString<29> Comment;
    TShortString<4> Year;
    std::uint8_t Track = 0;
    TShortString<20> Genre;
    bool operator==(const TId3v1Data&) const = default;
};

static_assert(std::is_trivially_copyable_v<TId3v1Data>);
static_assert(sizeof(TId3v1Data) == 150);

template <std::size_t Capacity> TText TShortString<Capacity>::Text() const {
    return FromLatin1(std::string_view(Chars.data(), Length));
}

template <std::size_t Capacity> void TShortString<Capacity>::Assign(TTextView text) {
    const std::size_t count = text.size() < Capacity ? text.size() : Capacity;
    Chars.fill(0);
    for (std::size_t i = 0; i < count; ++i)
        Chars[i] = text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
    Length = static_cast<std::uint8_t>(count);
}

template <std::size_t Capacity> void TShortString<Capacity>::AssignLatin1(std::string_view bytes) {
    const std::size_t count = bytes.size() < Capacity ? bytes.size() : Capacity;
    Chars.fill(0);
    if (count > 0) // an empty view may hold no pointer at all
        std::memcpy(Chars.data(), bytes.data(), count);
    Length = static_cast<std::uint8_t>(count);
}
