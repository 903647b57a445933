#include "FixtureNames.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace fixture {
namespace {

constexpr std::array<std::string_view, 24> FirstWords = {
    "Some",   "Other", "Blue",   "Silver", "Electric", "Quiet",   "Northern", "Golden",
    "Velvet", "Iron",  "Paper",  "Glass",  "Midnight", "Crystal", "Wild",     "Lonely",
    "Urban",  "Solar", "Hollow", "Bright", "Distant",  "Frozen",  "Neon",     "Little"};
constexpr std::array<std::string_view, 16> SecondWords = {
    "Artist",  "Band",  "Orchestra", "Quartet", "Collective", "Machines", "Ghosts", "Rivers",
    "Sisters", "Kings", "Echoes",    "Foxes",   "Lights",     "Trio",     "Club",   "Project"};
constexpr std::array<std::string_view, 12> AlbumWords = {
    "Live",   "Sessions", "Greatest Hits", "Demos",   "Nights",  "Stories",
    "Echoes", "Letters",  "Landscapes",    "Ballads", "Remixes", "Tapes"};
constexpr std::array<std::string_view, 32> TitleWords = {
    "Some",  "Title", "Love",   "Rain",  "Night", "Song",   "River", "Fire",
    "Dream", "Heart", "Road",   "Light", "Home",  "Summer", "Blue",  "Gold",
    "Smoke", "Train", "Winter", "Ocean", "Storm", "Shadow", "Angel", "City",
    "Moon",  "Sun",   "Stone",  "Wind",  "Time",  "Glass",  "Paper", "Echo"};
constexpr std::array<std::string_view, 6> AccentedWords = {"Café", "Björk", "Über",
                                                           "Niño", "Été",   "Smørrebrød"};

template <std::size_t N>
std::string_view pick(BenchRandom& random, const std::array<std::string_view, N>& words) {
    return words[random.below(N)];
}

} // namespace

std::string artistName(BenchRandom& random) {
    std::string name(pick(random, FirstWords));
    name += ' ';
    name += pick(random, SecondWords);
    return name;
}

std::string albumName(BenchRandom& random) {
    std::string name(pick(random, FirstWords));
    name += ' ';
    name += pick(random, AlbumWords);
    return name;
}

std::string titleName(BenchRandom& random, bool asciiOnly) {
    const int words = 1 + static_cast<int>(random.below(3));
    std::string title;
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            title += ' ';
        if (!asciiOnly && random.below(40) == 0)
            title += pick(random, AccentedWords);
        else
            title += pick(random, TitleWords);
    }
    return title;
}

std::string trackFileName(int track, const std::string& artist, const std::string& title) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", track);
    return std::string(number) + " - " + artist + " - " + title + ".mp3";
}

std::string mangledTitle(const std::string& title) {
    std::string mangled = title;
    for (char& c : mangled) {
        if (c == ' ')
            c = '_';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return mangled;
}

} // namespace fixture
