#pragma once

// What FileEntry::error carries beside a report: the errno the system gave (a positive number)
// or, negated, the row of another entry that the report is about. Rows are counted from 1, as
// the user counts them. One number keeps the entry at its size; no report needs both.

#include <cstdint>
#include <string>

namespace morwick::filelist {

constexpr std::int32_t rowDetail(int row) {
    return -row;
}

// The row a detail names, 0 when it names none.
constexpr int detailRow(std::int32_t detail) {
    return detail < 0 ? -detail : 0;
}

// The detail as the user reads it: the system's words for an errno, "Row 12 has the same new
// name" for a row; empty for 0.
std::string detailText(std::int32_t detail);

} // namespace morwick::filelist
