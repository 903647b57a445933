#pragma once

// Names of artists, albums and titles for the fixtures, drawn from small word lists. None holds
// " - " or a slash, so «NN - Artist - Title» splits one way only; each fits an ID3v1 field (30
// bytes). Without asciiOnly a few titles carry accented letters (UTF-8), as real collections do.

#include "BenchRandom.h"

#include <string>

namespace fixture {

std::string artistName(BenchRandom& random);
std::string albumName(BenchRandom& random);
std::string titleName(BenchRandom& random, bool asciiOnly);

// «07 - Some Artist - Some Title.mp3»
std::string trackFileName(int track, const std::string& artist, const std::string& title);

// The same title as it often stands in badly named files: lower case, words joined by "_".
std::string mangledTitle(const std::string& title);

} // namespace fixture
