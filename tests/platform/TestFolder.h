#pragma once

// Helpers for tests on real files: a fresh temporary folder removed afterwards, small file
// writers, and a guard for calls that must not block on a FIFO.

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace testing_support {

class TTestFolder {
public:
    TTestFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/morwick-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        Path = pattern + "/";
    }
    ~TTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    std::string operator/(const std::string& name) const { return Path + name; }

    std::string Path; // ends in "/"
};

// Bytes that differ from place to place, so a read from the wrong offset shows.
inline std::string Numbered(std::size_t length) {
    std::string s(length, 0);
    for (std::size_t i = 0; i < length; ++i)
        s[i] = static_cast<char>(i * 7 + 3);
    return s;
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs call, which is handed a FIFO and must return without blocking on it. Should it block
// after all, the FIFO gets a writer that closes at once, so the call ends and the test fails
// instead of hanging.
template <class TCall> auto CallOnFifo(const std::string& fifo, TCall call) {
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
