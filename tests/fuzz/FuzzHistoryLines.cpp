// The history file reader on any contents, as the input histories use it: the lines hold no
// line break and are the contents with the line ends taken out; a line's text (UTF-8, bytes
// that are not escaped) goes back to the same bytes; writing the lines with CR LF and reading
// them again gives the same lines.

#include "FuzzInput.h"
#include "platform/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::platform;
using namespace morwick::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents = fuzz::bytes(data, size);
    const std::vector<std::string> lines = platform::splitLines(contents);

    std::string joined;
    std::size_t ends = 0;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const char c = contents[i];
        if (c == '\r' || c == '\n') {
            ++ends;
            if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n')
                ++i;
        } else {
            joined.push_back(c);
        }
    }
    // One line per line end, and one more for text after the last.
    const bool openLast = !contents.empty() && contents.back() != '\r' && contents.back() != '\n';
    FUZZ_CHECK(lines.size() == ends + (openLast ? 1 : 0));
    std::string together;
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        together += line;
        FUZZ_CHECK(toUtf8(fromUtf8(line)) == line);
    }
    FUZZ_CHECK(together == joined);

    const std::string written = platform::joinLinesCrLf(lines);
    FUZZ_CHECK(platform::splitLines(written) == lines);
    FUZZ_CHECK(written.size() == joined.size() + 2 * lines.size());
    return 0;
}
