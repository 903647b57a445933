#pragma once

// A file's bytes in memory, as one read from its start to its end would give them; a long
// file is read in pieces side by side.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace morwick::journal {

class WholeFile {
public:
    // False, with the errno in error, when the file cannot be opened or read.
    bool read(const std::string& path, int& error);

    std::string_view bytes() const { return {m_data.get(), m_size}; }

private:
    bool readFrom(int fd, std::size_t have, int& error);
    bool readInPieces(int fd, std::size_t size, int& error);

    // Not cleared before the read: every byte up to m_size is the file's.
    std::unique_ptr<char[]> m_data;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

// From this many bytes a file is read in pieces.
inline constexpr std::size_t ReadInPiecesFrom = std::size_t{1} << 20;

} // namespace morwick::journal
