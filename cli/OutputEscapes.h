#pragma once

// How the tool writes texts so that every name comes back byte for byte. A name on disk may hold
// any byte but "/" and NUL; bytes that are not UTF-8 arrive as escapes (text/Text.h).
//
// JSON: quote, backslash and control characters (U+0000..U+001F, U+007F..U+009F) as JSON
// escapes; a byte that is not UTF-8 as the lone surrogate \udcXX, which JSON parsers accept and
// which Python's os.fsencode (surrogateescape) turns back into the byte; everything else as UTF-8.
//
// Plain text: the plain escapes of text/PlainEscapes.h (backslash, tab, line feed and carriage
// return as \\, \t, \n, \r; other control characters and bytes that are not UTF-8 as \xHH,
// U+0080..U+009F as \xc2\xHH), which the shell's printf '%b' turns back into the exact bytes.

#include "text/PlainEscapes.h"
#include "text/Text.h"

#include <string>

namespace morwick::cli {

// The inside of a JSON string, without the quotes.
void appendJsonEscaped(std::string& out, TextView text);

using text::appendPlainEscaped;
using text::plainEscaped;

} // namespace morwick::cli
