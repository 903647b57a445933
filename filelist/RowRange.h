#pragma once

// A range of rows first..last that grows to take in more rows; -1 when empty.

namespace morwick::filelist {

inline void widen(int& first, int& last, int from, int to) {
    if (first < 0 || from < first)
        first = from;
    if (last < 0 || to > last)
        last = to;
}

} // namespace morwick::filelist
