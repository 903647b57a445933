#include "operations/TempName.h"

#include <chrono>
#include <random>

namespace morwick::operations {

std::string tempName(const std::string& path) {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> digit(0, 9);
    std::string result = path + ".Temp By Morwick ";
    for (int i = 0; i < 5; ++i)
        result += static_cast<char>('0' + digit(generator));
    return result;
}

} // namespace morwick::operations
