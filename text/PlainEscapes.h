#pragma once

// Plain escapes: a text or a name's bytes as one line's field that gives every byte back.
// Backslash as \\, tab as \t, line feed as \n, carriage return as \r, the other control
// characters and every byte that is not UTF-8 as \xHH (U+0080..U+009F as their two UTF-8
// bytes, \xc2\xHH); everything else as UTF-8. The shell's printf '%b' turns a field back into
// the exact bytes, and so does unescapePlain.

#include "text/Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace morwick::text {

void appendPlainEscaped(std::string& out, TextView text);
std::string plainEscaped(TextView text);
// The same for file-system bytes (as text::fromUtf8 holds them).
void appendPlainEscapedBytes(std::string& out, std::string_view bytes);
// The bytes a field spells; nothing for a backslash that starts no escape above.
std::optional<std::string> unescapePlain(std::string_view field);

} // namespace morwick::text
