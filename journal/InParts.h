#pragma once

// A batch's plan of many entries is encoded and read on a few threads, each part on one.

#include <algorithm>
#include <cstddef>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace morwick::journal {

// Below this many entries one thread does it all: starting threads would cost more. Measured,
// reading a line costs enough for threads from a few thousand lines, writing one only from
// tens of thousands.
inline constexpr std::size_t PartsFrom = 8192;
inline constexpr std::size_t EncodedInPartsFrom = 32768;
inline constexpr std::size_t MostParts = 8;

inline std::size_t partsFor(std::size_t entries, std::size_t from = PartsFrom) {
    if (entries < from)
        return 1;
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MostParts);
}

// Calls work(part) for every part in [0, parts), each on a thread of its own; the calling
// thread takes the first, and the rest too where no thread can be had.
template <class Work> void inParts(std::size_t parts, Work work) {
    std::vector<std::thread> helpers;
    helpers.reserve(parts);
    std::size_t part = 1;
    try {
        for (; part < parts; ++part)
            helpers.emplace_back([&work, part] { work(part); });
    } catch (const std::system_error&) {
    }
    if (parts > 0)
        work(std::size_t{0});
    for (; part < parts; ++part)
        work(part);
    for (std::thread& helper : helpers)
        helper.join();
}

// The lines of count items in consecutive blocks, a part of them per thread from
// EncodedInPartsFrom items: size(i) is about the length of item i's line (room is made for the
// whole block first), append(block, i) writes it.
template <class Size, class Append>
std::vector<std::string> encodeInParts(std::size_t count, Size size, Append append) {
    const std::size_t parts = partsFor(count, EncodedInPartsFrom);
    const std::size_t chunk = (count + parts - 1) / parts;
    std::vector<std::string> blocks(parts);
    inParts(parts, [&](std::size_t part) {
        const std::size_t first = std::min(count, part * chunk);
        const std::size_t last = std::min(count, first + chunk);
        // Written on the thread's own string: the blocks' headers share cache lines, and a
        // size changed for every line would pass them from core to core.
        std::string block;
        std::size_t bytes = 0;
        for (std::size_t i = first; i < last; ++i)
            bytes += size(i);
        block.reserve(bytes);
        for (std::size_t i = first; i < last; ++i)
            append(block, i);
        blocks[part] = std::move(block);
    });
    return blocks;
}

} // namespace morwick::journal
