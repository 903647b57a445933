#include "operations/Border.h"

namespace morwick::operations {

std::int64_t borderToPos(Border border, TextView text) {
    const auto length = static_cast<std::int64_t>(text.size());
    const std::int64_t value = border.value;
    return border.fromEnd ? length - value + 1 : value + 1;
}

} // namespace morwick::operations
