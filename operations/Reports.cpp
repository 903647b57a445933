#include "operations/Reports.h"

#include "text/TextTools.h"

#include <string>

namespace reports {

namespace {

TText Number(std::int64_t value) {
    return FromAscii(std::to_string(value));
}

} // namespace

TText FoundDuplicate(std::int64_t code) {
    return U"Found duplicate, code " + ZeroPad(3, code);
}

TText ResultsFound(std::int64_t count) {
    return Number(count) + U" result(s) found";
}

TText ReplacesMade(std::int64_t count) {
    return Number(count) + U" replace(s) made";
}

TText Deleted(std::int64_t count, std::int64_t start) {
    return U"Deleted " + Number(count) + U" character(s) from position " + Number(start);
}

TText InsertedAt(std::int64_t position) {
    return U"Inserted text at position " + Number(position);
}

} // namespace reports
