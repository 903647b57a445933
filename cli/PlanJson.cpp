#include "cli/PlanJson.h"

#include "text/Text.h"

#include <cstdint>
#include <optional>

namespace morwick::cli {

namespace {

constexpr int MaxDepth = 64;

class Reader {
public:
    explicit Reader(std::string_view json) : m_json(json) {}

    PlanJsonRead run();

private:
    bool fail(const std::string& what);
    void skipSpace();
    bool at(char c) const { return m_pos < m_json.size() && m_json[m_pos] == c; }
    bool expect(char c, const char* what);
    bool readEntry(PlanEntry& entry);
    bool readString(std::string& bytes);
    std::optional<std::uint32_t> readHex4();
    bool readEscape(std::string& bytes);
    bool skipValue(int depth);
    bool skipWord(std::string_view word);
    bool skipNumber();

    std::string_view m_json;
    std::size_t m_pos = 0;
    PlanJsonRead m_result;
};

bool Reader::fail(const std::string& what) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < m_pos && i < m_json.size(); ++i) {
        if (m_json[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    m_result.error =
        "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
}

void Reader::skipSpace() {
    while (m_pos < m_json.size() && (m_json[m_pos] == ' ' || m_json[m_pos] == '\t' ||
                                     m_json[m_pos] == '\n' || m_json[m_pos] == '\r'))
        ++m_pos;
}

bool Reader::expect(char c, const char* what) {
    skipSpace();
    if (!at(c))
        return fail(std::string("expected ") + what);
    ++m_pos;
    return true;
}

PlanJsonRead Reader::run() {
    if (!expect('[', "'[', the start of the list"))
        return m_result;
    skipSpace();
    if (at(']')) {
        ++m_pos;
    } else {
        while (true) {
            PlanEntry entry;
            if (!readEntry(entry))
                return m_result;
            m_result.entries.push_back(std::move(entry));
            skipSpace();
            if (at(']')) {
                ++m_pos;
                break;
            }
            if (!expect(',', "',' or ']' after an entry"))
                return m_result;
        }
    }
    skipSpace();
    if (m_pos != m_json.size())
        fail("text after the end of the list");
    return m_result;
}

bool Reader::readEntry(PlanEntry& entry) {
    if (!expect('{', "'{', the start of an entry"))
        return false;
    bool folder = false;
    bool original = false;
    bool name = false;
    skipSpace();
    if (at('}')) {
        ++m_pos;
    } else {
        while (true) {
            skipSpace();
            std::string key;
            if (!at('"'))
                return fail("expected a key in quotes");
            if (!readString(key) || !expect(':', "':' after a key"))
                return false;
            skipSpace();
            std::string* field = nullptr;
            bool* seen = nullptr;
            if (key == "folder") {
                field = &entry.folder;
                seen = &folder;
            } else if (key == "original") {
                field = &entry.original;
                seen = &original;
            } else if (key == "name") {
                field = &entry.name;
                seen = &name;
            }
            if (field) {
                if (*seen)
                    return fail("the key \"" + key + "\" twice in one entry");
                if (!at('"'))
                    return fail("the value of \"" + key + "\" is not a string");
                if (!readString(*field))
                    return false;
                *seen = true;
            } else if (!skipValue(1)) {
                return false;
            }
            skipSpace();
            if (at('}')) {
                ++m_pos;
                break;
            }
            if (!expect(',', "',' or '}' after a value"))
                return false;
        }
    }
    if (!folder || !original || !name)
        return fail(std::string("an entry without the key \"") +
                    (!folder     ? "folder"
                     : !original ? "original"
                                 : "name") +
                    "\"");
    return true;
}

bool Reader::readString(std::string& bytes) {
    ++m_pos; // the opening quote
    bytes.clear();
    while (m_pos < m_json.size()) {
        const char c = m_json[m_pos];
        if (c == '"') {
            ++m_pos;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20)
            return fail("a control character in a string (JSON writes it as an escape)");
        if (c == '\\') {
            if (!readEscape(bytes))
                return false;
            continue;
        }
        // Other bytes stand for themselves, UTF-8 or not.
        bytes += c;
        ++m_pos;
    }
    return fail("a string without its closing quote");
}

std::optional<std::uint32_t> Reader::readHex4() {
    if (m_json.size() - m_pos < 4)
        return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = m_json[m_pos + static_cast<std::size_t>(i)];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    m_pos += 4;
    return value;
}

bool Reader::readEscape(std::string& bytes) {
    ++m_pos; // the backslash
    if (m_pos == m_json.size())
        return fail("a string without its closing quote");
    const char c = m_json[m_pos++];
    switch (c) {
    case '"':
    case '\\':
    case '/':
        bytes += c;
        return true;
    case 'b':
        bytes += '\b';
        return true;
    case 'f':
        bytes += '\f';
        return true;
    case 'n':
        bytes += '\n';
        return true;
    case 'r':
        bytes += '\r';
        return true;
    case 't':
        bytes += '\t';
        return true;
    case 'u':
        break;
    default:
        --m_pos;
        return fail(std::string("an unknown escape \\") + c);
    }
    const std::optional<std::uint32_t> unit = readHex4();
    if (!unit)
        return fail("\\u without four hex digits");
    std::uint32_t code = *unit;
    if (code >= 0xD800 && code <= 0xDBFF) {
        // A pair stands for one character above U+FFFF.
        if (m_json.substr(m_pos, 2) != "\\u")
            return fail("a lone high surrogate");
        m_pos += 2;
        const std::optional<std::uint32_t> low = readHex4();
        if (!low || *low < 0xDC00 || *low > 0xDFFF)
            return fail("a high surrogate without its low one");
        code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
    } else if (text::isByteEscape(code)) {
        bytes += static_cast<char>(text::escapedByte(code));
        return true;
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
        return fail("a lone low surrogate that stands for no byte (\\udc80 to \\udcff do)");
    }
    text::appendUtf8(bytes, code);
    return true;
}

bool Reader::skipWord(std::string_view word) {
    if (m_json.substr(m_pos, word.size()) != word)
        return fail("expected a value");
    m_pos += word.size();
    return true;
}

bool Reader::skipNumber() {
    const std::size_t start = m_pos;
    if (at('-'))
        ++m_pos;
    const auto digits = [this] {
        const std::size_t from = m_pos;
        while (m_pos < m_json.size() && m_json[m_pos] >= '0' && m_json[m_pos] <= '9')
            ++m_pos;
        return m_pos > from;
    };
    if (!digits())
        return fail("expected a value");
    if (at('.')) {
        ++m_pos;
        if (!digits())
            return fail("a number without digits after its point");
    }
    if (at('e') || at('E')) {
        ++m_pos;
        if (at('+') || at('-'))
            ++m_pos;
        if (!digits())
            return fail("a number without digits in its exponent");
    }
    return m_pos > start;
}

// A value of a key the plan does not use, of any JSON kind.
bool Reader::skipValue(int depth) {
    if (depth > MaxDepth)
        return fail("values nested too deep");
    skipSpace();
    if (m_pos == m_json.size())
        return fail("expected a value");
    std::string ignored;
    switch (m_json[m_pos]) {
    case '"':
        return readString(ignored);
    case 't':
        return skipWord("true");
    case 'f':
        return skipWord("false");
    case 'n':
        return skipWord("null");
    case '[':
    case '{': {
        const bool object = m_json[m_pos] == '{';
        const char close = object ? '}' : ']';
        ++m_pos;
        skipSpace();
        if (at(close)) {
            ++m_pos;
            return true;
        }
        while (true) {
            if (object) {
                skipSpace();
                if (!at('"'))
                    return fail("expected a key in quotes");
                if (!readString(ignored) || !expect(':', "':' after a key"))
                    return false;
            }
            if (!skipValue(depth + 1))
                return false;
            skipSpace();
            if (at(close)) {
                ++m_pos;
                return true;
            }
            if (!expect(',', object ? "',' or '}'" : "',' or ']'"))
                return false;
        }
    }
    default:
        return skipNumber();
    }
}

} // namespace

PlanJsonRead readPlanJson(std::string_view json) {
    return Reader(json).run();
}

} // namespace morwick::cli
