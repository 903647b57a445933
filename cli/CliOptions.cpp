#include "cli/CliOptions.h"

#include "cli/OutputEscapes.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace morwick::cli {

namespace {

struct NamedValue {
    std::string_view word;
    int value;
};

constexpr std::array<NamedValue, 8> CaseModeWords{{
    {"lower", 0},
    {"upper", 1},
    {"invert", 2},
    {"words", 3},
    {"keywords", 4},
    {"sentences", 5},
    {"hacker", 6},
    {"random", 7},
}};

struct Flag {
    std::string_view name;
    bool CliOptions::*field;
};
constexpr std::array<Flag, 21> Flags{{
    {"-r", &CliOptions::recursive},
    {"--recursive", &CliOptions::recursive},
    {"--wildcards", &CliOptions::wildcards},
    {"--vars", &CliOptions::vars},
    {"--params", &CliOptions::params},
    {"--match-case", &CliOptions::matchCase},
    {"--whole-words", &CliOptions::wholeWords},
    {"--apply", &CliOptions::apply},
    {"--check", &CliOptions::check},
    {"--resolve", &CliOptions::resolve},
    {"--json", &CliOptions::json},
    {"--null", &CliOptions::null},
    {"--changed-only", &CliOptions::changedOnly},
    {"--quiet", &CliOptions::quiet},
    {"--summary", &CliOptions::summary},
    {"--batches", &CliOptions::batches},
    {"-h", &CliOptions::help},
    {"--help", &CliOptions::help},
    {"--version", &CliOptions::version},
    {"--unicode-case", &CliOptions::unicodeCase},
    {"--id3v1-only", &CliOptions::id3v1Only},
}};

// The options that take values, or none but are not plain switches.
constexpr std::array<std::string_view, 14> ValueOptions{{
    "--part",
    "--find",
    "--replace",
    "--insert",
    "--delete",
    "--case",
    "--duplicates",
    "--undo",
    "--seed",
    "--plan",
    "--sort",
    "--counter",
    "--nfc",
    "--slash-as",
}};

// Appended piece by piece: GCC 12 warns of a false overlap in "'" + std::string.
std::string quoted(std::string_view word) {
    const std::string inner = quoteForMessage(word);
    std::string quotedWord;
    quotedWord.reserve(inner.size() + 2);
    quotedWord += '\'';
    quotedWord += inner;
    quotedWord += '\'';
    return quotedWord;
}

std::string message(const std::string& text) {
    return "morwick-cli: " + text;
}

// Walks the words; each option takes the words it needs from here.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : m_args(args) {}

    CliParse run();

private:
    // The option's arguments: the word after "=" for a one-argument option written --opt=value,
    // else the next count words, whatever they look like (a pattern may begin with "-"), but
    // for one of the options: that one only after a "--".
    bool takeArguments(const std::string& option, std::size_t count,
                       std::vector<std::string>& values);
    bool parseOption(const std::string& word);
    // --undo and --batches work on the journal alone: no list to fill, change or apply.
    void checkJournalCommand();
    void checkPlan();
    bool parseUndo();
    bool fail(const std::string& text) {
        m_result.error = message(text);
        return false;
    }
    bool borderArgument(const std::string& option, const std::string& word,
                        operations::Border& border);

    const std::vector<std::string>& m_args;
    std::size_t m_next = 0;
    std::string m_inlineValue;
    bool m_hasInlineValue = false;
    CliParse m_result;
};

CliParse Parser::run() {
    CliOptions& options = m_result.options;
    bool onlyPaths = false;
    while (m_next < m_args.size()) {
        const std::string& word = m_args[m_next++];
        if (onlyPaths || word == "-" || word.empty() || word[0] != '-') {
            options.paths.push_back(word);
            continue;
        }
        if (word == "--") {
            onlyPaths = true;
            continue;
        }
        if (!parseOption(word))
            return m_result;
    }
    const bool info = options.help || options.version;
    // A check tells what the apply would do; after an apply there is nothing left to tell.
    if (options.check && options.apply)
        fail("options " + quoted("--check") + " and " + quoted("--apply") +
             " cannot be given together (see --help)");
    else if (options.json && options.null)
        fail("options " + quoted("--json") + " and " + quoted("--null") +
             " cannot be given together (see --help)");
    else if (!info && (options.undo || options.batches))
        checkJournalCommand();
    else if (!info && options.plan)
        checkPlan();
    else if (!info && options.paths.empty())
        fail("no PATH given (see --help)");
    else if (!options.help && !options.version && options.resolve && !options.apply)
        fail("option " + quoted("--resolve") + " needs --apply");
    return m_result;
}

// The plan names the files and their new names: nothing to add or change first.
void Parser::checkPlan() {
    const CliOptions& options = m_result.options;
    if (!options.paths.empty())
        fail("option " + quoted("--plan") + " takes no PATH (see --help)");
    else if (!options.operations.empty())
        fail("option " + quoted("--plan") + " takes no operation (see --help)");
}

void Parser::checkJournalCommand() {
    const CliOptions& options = m_result.options;
    const std::string command = quoted(options.undo ? "--undo" : "--batches");
    if (options.undo && options.batches)
        fail("options " + quoted("--undo") + " and " + quoted("--batches") +
             " cannot be given together (see --help)");
    else if (!options.paths.empty())
        fail("option " + command + " takes no PATH (see --help)");
    else if (!options.operations.empty())
        fail("option " + command + " takes no operation (see --help)");
    else if (options.plan)
        fail("option " + command + " cannot be given with " + quoted("--plan") + " (see --help)");
    else if (options.apply || options.check || options.resolve)
        fail("option " + command + " cannot be given with " +
             quoted(options.apply   ? "--apply"
                    : options.check ? "--check"
                                    : "--resolve") +
             " (see --help)");
    else if (options.batches && (options.summary || options.null || options.changedOnly))
        fail("option " + command + " cannot be given with " +
             quoted(options.summary ? "--summary"
                    : options.null  ? "--null"
                                    : "--changed-only") +
             " (see --help)");
}

// "--undo", "--undo ID" or "--undo=ID". The next word is the id unless it is an option: no
// PATH may follow --undo.
bool Parser::parseUndo() {
    CliOptions& options = m_result.options;
    if (options.undo)
        return fail("option " + quoted("--undo") + " given twice");
    options.undo = true;
    if (m_hasInlineValue) {
        if (m_inlineValue.empty())
            return fail("option " + quoted("--undo") + " needs a batch id after '='");
        options.undoId = m_inlineValue;
    } else if (m_next < m_args.size() && !m_args[m_next].empty() && m_args[m_next][0] != '-') {
        options.undoId = m_args[m_next++];
    }
    return true;
}

bool Parser::takeArguments(const std::string& option, std::size_t count,
                           std::vector<std::string>& values) {
    values.clear();
    if (m_hasInlineValue) {
        if (count != 1)
            return fail("option " + quoted(option) + " takes its " + std::to_string(count) +
                        " arguments as separate words");
        values.push_back(m_inlineValue);
        return true;
    }
    const auto tooFew = [&] {
        return fail(
            "option " + quoted(option) + " needs " +
            (count == 1 ? std::string("an argument") : std::to_string(count) + " arguments"));
    };
    if (m_args.size() - m_next < count)
        return tooFew();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_next == m_args.size())
            return tooFew();
        const std::string& word = m_args[m_next++];
        // "--" before an option's word takes that word as the value, on purpose.
        if (word == "--" && m_next < m_args.size() && isOptionWord(m_args[m_next])) {
            values.push_back(m_args[m_next++]);
            continue;
        }
        if (isOptionWord(word))
            return fail("option " + quoted(option) + " would take the option " + quoted(word) +
                        " as its value: give the value first, or write -- " +
                        quoteForMessage(word) + " to mean that text (see --help)");
        values.push_back(word);
    }
    return true;
}

bool Parser::borderArgument(const std::string& option, const std::string& word,
                            operations::Border& border) {
    const std::optional<operations::Border> parsed = parseBorder(word);
    if (!parsed)
        return fail("bad border " + quoted(word) + " for " + option +
                    " (N or eN, N from 0 to 2147483647)");
    border = *parsed;
    return true;
}

bool Parser::parseOption(const std::string& word) {
    CliOptions& options = m_result.options;
    std::string option = word;
    m_hasInlineValue = false;
    if (word.starts_with("--")) {
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos) {
            option = word.substr(0, equals);
            m_inlineValue = word.substr(equals + 1);
            m_hasInlineValue = true;
        }
    }

    for (const Flag& flag : Flags) {
        if (option == flag.name) {
            if (m_hasInlineValue)
                return fail("option " + quoted(option) + " takes no value");
            options.*flag.field = true;
            return true;
        }
    }

    if (option == "--undo")
        return parseUndo();
    std::vector<std::string> values;
    CliOperation operation;
    if (option == "--part") {
        if (!takeArguments(option, 1, values))
            return false;
        const std::optional<filelist::WorkMode> part = parseWorkPart(values[0]);
        if (!part)
            return fail("bad value " + quoted(values[0]) + " for --part (name, ext or whole)");
        options.part = *part;
        return true;
    }
    if (option == "--seed") {
        if (!takeArguments(option, 1, values))
            return false;
        const std::optional<std::uint64_t> seed = parseSeed(values[0]);
        if (!seed)
            return fail("bad seed " + quoted(values[0]) +
                        " for --seed (a whole number from 0 to 18446744073709551615)");
        options.seed = *seed;
        return true;
    }
    if (option == "--plan") {
        if (options.plan)
            return fail("option " + quoted(option) + " given twice");
        if (!takeArguments(option, 1, values))
            return false;
        if (values[0].empty())
            return fail("option " + quoted(option) + " needs a file, or - for standard input");
        options.plan = values[0];
        return true;
    }
    if (option == "--sort") {
        if (!takeArguments(option, 1, values))
            return false;
        const std::optional<CliOptions::Sort> sort = parseSort(values[0]);
        if (!sort)
            return fail("bad value " + quoted(values[0]) +
                        " for --sort (name, natural, size or folder)");
        options.sort = *sort;
        return true;
    }
    if (option == "--counter") {
        if (!takeArguments(option, 1, values))
            return false;
        const std::optional<engine::CounterSettings> counter = parseCounter(values[0]);
        if (!counter)
            return fail("bad value " + quoted(values[0]) +
                        " for --counter (START,STEP,WIDTH[,per-folder], WIDTH from 1 to 20)");
        options.counter = *counter;
        return true;
    }
    if (option == "--slash-as") {
        if (!takeArguments(option, 1, values))
            return false;
        options.slashAs = text::fromUtf8(values[0]);
        return true;
    }
    if (option == "--find") {
        if (!takeArguments(option, 1, values))
            return false;
        operation.kind = CliOperationKind::Find;
        operation.pattern = text::fromUtf8(values[0]);
    } else if (option == "--replace") {
        if (!takeArguments(option, 2, values))
            return false;
        operation.kind = CliOperationKind::Replace;
        operation.pattern = text::fromUtf8(values[0]);
        operation.text = text::fromUtf8(values[1]);
    } else if (option == "--insert") {
        if (!takeArguments(option, 2, values) ||
            !borderArgument(option, values[1], operation.border1))
            return false;
        operation.kind = CliOperationKind::Insert;
        operation.text = text::fromUtf8(values[0]);
        // The insert panel passes its one border as both.
        operation.border2 = operation.border1;
    } else if (option == "--delete") {
        if (!takeArguments(option, 2, values) ||
            !borderArgument(option, values[0], operation.border1) ||
            !borderArgument(option, values[1], operation.border2))
            return false;
        operation.kind = CliOperationKind::Delete;
    } else if (option == "--case") {
        if (!takeArguments(option, 1, values))
            return false;
        const std::optional<int> mode = parseCaseMode(values[0]);
        if (!mode)
            return fail("bad case mode " + quoted(values[0]) +
                        " for --case (lower, upper, invert, words, keywords, sentences, hacker "
                        "or random)");
        operation.kind = CliOperationKind::Case;
        operation.caseMode = *mode;
    } else if (option == "--duplicates") {
        if (m_hasInlineValue)
            return fail("option " + quoted(option) + " takes no value");
        operation.kind = CliOperationKind::Duplicates;
    } else if (option == "--nfc") {
        if (m_hasInlineValue)
            return fail("option " + quoted(option) + " takes no value");
        operation.kind = CliOperationKind::Nfc;
    } else {
        return fail("unknown option " + quoted(word) + " (see --help)");
    }
    options.operations.push_back(std::move(operation));
    return true;
}

} // namespace

CliParse parseCommandLine(const std::vector<std::string>& args) {
    return Parser(args).run();
}

bool usesParameters(const CliOptions& options) {
    if (!options.params)
        return false;
    for (const CliOperation& operation : options.operations) {
        if (operation.kind == CliOperationKind::Replace ||
            operation.kind == CliOperationKind::Insert)
            return true;
    }
    return false;
}

std::optional<operations::Border> parseBorder(std::string_view word) {
    operations::Border border;
    if (word.starts_with('e')) {
        border.fromEnd = true;
        word.remove_prefix(1);
    }
    if (word.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    border.value = static_cast<std::int32_t>(value);
    return border;
}

std::optional<std::uint64_t> parseSeed(std::string_view word) {
    if (word.empty() || word.size() > 20)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

bool isOptionWord(std::string_view word) {
    if (word.starts_with("--"))
        word = word.substr(0, word.find('='));
    for (const Flag& flag : Flags)
        if (word == flag.name)
            return true;
    for (std::string_view name : ValueOptions)
        if (word == name)
            return true;
    return false;
}

std::optional<int> parseCaseMode(std::string_view word) {
    for (const NamedValue& mode : CaseModeWords)
        if (word == mode.word)
            return mode.value;
    return std::nullopt;
}

namespace {

std::optional<std::int64_t> wholeNumber(std::string_view word) {
    std::int64_t value = 0;
    if (word.starts_with('+'))
        word.remove_prefix(1);
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<engine::CounterSettings> parseCounter(std::string_view word) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t comma = word.find(',');
        parts.push_back(word.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        word.remove_prefix(comma + 1);
    }
    if (parts.size() < 3 || parts.size() > 4 || (parts.size() == 4 && parts[3] != "per-folder"))
        return std::nullopt;
    const std::optional<std::int64_t> start = wholeNumber(parts[0]);
    const std::optional<std::int64_t> step = wholeNumber(parts[1]);
    const std::optional<std::int64_t> width = wholeNumber(parts[2]);
    if (!start || !step || !width || *width < 1 || *width > engine::MaxCounterWidth)
        return std::nullopt;
    return engine::CounterSettings{*start, *step, static_cast<int>(*width), parts.size() == 4};
}

std::optional<CliOptions::Sort> parseSort(std::string_view word) {
    using Sort = CliOptions::Sort;
    constexpr std::pair<std::string_view, Sort> Words[] = {{"name", Sort::Name},
                                                           {"natural", Sort::Natural},
                                                           {"size", Sort::Size},
                                                           {"folder", Sort::Folder}};
    for (const auto& [name, sort] : Words)
        if (word == name)
            return sort;
    return std::nullopt;
}

std::optional<filelist::WorkMode> parseWorkPart(std::string_view word) {
    if (word == "name")
        return filelist::WorkMode::Name;
    if (word == "ext")
        return filelist::WorkMode::Extension;
    if (word == "whole")
        return filelist::WorkMode::Whole;
    return std::nullopt;
}

std::string quoteForMessage(std::string_view word) {
    return plainEscaped(text::fromUtf8(word));
}

} // namespace morwick::cli
