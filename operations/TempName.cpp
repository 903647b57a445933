#include "operations/TempName.h"

#include <chrono>
#include <random>
#include <string_view>

namespace morwick::operations {

namespace {

constexpr std::string_view Mark = ".Temp By Morwick ";
constexpr std::size_t Digits = 5;

bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string tempName(const std::string& name) {
    std::size_t kept = name.size();
    if (kept + Mark.size() + Digits > NameMax) {
        kept = NameMax - Mark.size() - Digits;
        while (kept > 0 && continuesCharacter(name[kept]))
            --kept;
    }
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> digit(0, 9);
    std::string result = name.substr(0, kept);
    result += Mark;
    for (std::size_t i = 0; i < Digits; ++i)
        result += static_cast<char>('0' + digit(generator));
    return result;
}

} // namespace morwick::operations
