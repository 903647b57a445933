#pragma once

// Helpers for tests on real files: small file writers and readers, and a guard for calls that
// must not block on a FIFO. The folder to hold the files is support/TempFolder.h.

#include "support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace testing_support {

// Bytes that differ from place to place, so a read from the wrong offset shows.
inline std::string numbered(std::size_t length) {
    std::string s(length, 0);
    for (std::size_t i = 0; i < length; ++i)
        s[i] = static_cast<char>(i * 7 + 3);
    return s;
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs call, which is handed a FIFO and must return without blocking on it. Should it block
// after all, the FIFO gets a writer that closes at once, so the call ends and the test fails
// instead of hanging.
template <class Call> auto callOnFifo(const std::string& fifo, Call call) {
    auto result = std::async(std::launch::async, call);
    if (result.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        ADD_FAILURE() << "blocked on the FIFO " << fifo;
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
    }
    return result.get();
}

} // namespace testing_support
