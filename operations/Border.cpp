#include "operations/Border.h"

std::int64_t BorderToPos(TBorder border, TTextView text) {
    const auto length = static_cast<std::int64_t>(text.size());
    const std::int64_t value = border.Value;
    return border.FromEnd ? length - value + 1 : value + 1;
}
