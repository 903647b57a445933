#include "operations/Reports.h"

#include "text/TextTools.h"

#include <string>

namespace morwick::operations {

namespace reports {

namespace {

Text number(std::int64_t value) {
    return text::fromAscii(std::to_string(value));
}

} // namespace

Text foundDuplicate(std::int64_t code) {
    return U"Found duplicate, code " + text::zeroPad(3, code);
}

Text resultsFound(std::int64_t count) {
    return number(count) + U" result(s) found";
}

Text replacesMade(std::int64_t count) {
    return number(count) + U" replace(s) made";
}

Text deleted(std::int64_t count, std::int64_t start) {
    return U"Deleted " + number(count) + U" character(s) from position " + number(start);
}

Text insertedAt(std::int64_t position) {
    return U"Inserted text at position " + number(position);
}

Text renamedBackText(std::size_t renamedBack, std::size_t leftAlone) {
    Text said = text::fromAscii(std::to_string(renamedBack)) +
                (renamedBack == 1 ? U" file renamed back" : U" files renamed back");
    if (leftAlone > 0)
        said += U", " + text::fromAscii(std::to_string(leftAlone)) + U" left as they are";
    return said;
}

} // namespace reports

} // namespace morwick::operations
