#pragma once

// Work over a long run of items shared by a few threads: consecutive ranges, each on a thread
// of its own, for the steps of a batch that wait on the file system once per entry.

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace morwick::operations {

// Below this many items one thread does it all: starting threads would cost more.
inline constexpr std::size_t ParallelFrom = 8192;
inline constexpr unsigned MostThreads = 8;

inline unsigned threadsFor(std::size_t count) {
    return count < ParallelFrom ? 1
                                : std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads);
}

// Calls work(range, first, last) on up to threadsFor(count) threads, for consecutive ranges
// numbered from 0 that cover [0, count) in order. Where no thread can be had, the calling
// thread takes the remaining ranges itself.
template <class Work> void inRanges(std::size_t count, Work work) {
    const unsigned threads = threadsFor(count);
    const std::size_t chunk = (count + threads - 1) / threads;
    std::vector<std::thread> helpers;
    helpers.reserve(threads);
    std::size_t first = chunk; // this thread takes the first range
    try {
        for (; first < count; first += chunk)
            helpers.emplace_back([&work, first, last = std::min(count, first + chunk), chunk] {
                work(first / chunk, first, last);
            });
    } catch (const std::system_error&) {
    }
    work(0, 0, std::min(chunk, count));
    for (; first < count; first += chunk)
        work(first / chunk, first, std::min(count, first + chunk));
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace morwick::operations
