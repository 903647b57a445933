#include "cli/CliOptions.h"

#include "cli/OutputEscapes.h"

#include <array>
#include <cstdint>
#include <limits>

namespace {

struct TNamedValue {
    std::string_view Word;
    int Value;
};

constexpr std::array<TNamedValue, 8> CaseModeWords{{
    {"lower", 0},
    {"upper", 1},
    {"invert", 2},
    {"words", 3},
    {"keywords", 4},
    {"sentences", 5},
    {"hacker", 6},
    {"random", 7},
}};

// Appended piece by piece: GCC 12 warns of a false overlap in "'" + std::string.
std::string Quoted(std::string_view word) {
    const std::string inner = QuoteForMessage(word);
    std::string quoted;
    quoted.reserve(inner.size() + 2);
    quoted += '\'';
    quoted += inner;
    quoted += '\'';
    return quoted;
}

std::string Message(const std::string& text) {
    return "morwick-cli: " + text;
}

// Walks the words; each option takes the words it needs from here.
class TParser {
public:
    explicit TParser(const std::vector<std::string>& args) : args_(args) {}

    TCliParse Run();

private:
    // The option's arguments: the word after "=" for a one-argument option written --opt=value,
    // else the next count words, whatever they look like (a pattern may begin with "-").
    bool TakeArguments(const std::string& option, std::size_t count,
                       std::vector<std::string>& values);
    bool ParseOption(const std::string& word);
    bool Fail(std::string text) {
        result_.Error = Message(text);
        return false;
    }
    bool BorderArgument(const std::string& option, const std::string& word, TBorder& border);

    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    std::string inlineValue_;
    bool hasInlineValue_ = false;
    TCliParse result_;
};

TCliParse TParser::Run() {
    TCliOptions& options = result_.Options;
    bool onlyPaths = false;
    while (next_ < args_.size()) {
        const std::string& word = args_[next_++];
        if (onlyPaths || word == "-" || word.empty() || word[0] != '-') {
            options.Paths.push_back(word);
            continue;
        }
        if (word == "--") {
            onlyPaths = true;
            continue;
        }
        if (!ParseOption(word))
            return result_;
    }
    if (!options.Help && !options.Version && options.Paths.empty())
        Fail("no PATH given (see --help)");
    return result_;
}

bool TParser::TakeArguments(const std::string& option, std::size_t count,
                            std::vector<std::string>& values) {
    values.clear();
    if (hasInlineValue_) {
        if (count != 1)
            return Fail("option " + Quoted(option) + " takes its " + std::to_string(count) +
                        " arguments as separate words");
        values.push_back(inlineValue_);
        return true;
    }
    if (args_.size() - next_ < count)
        return Fail(
            "option " + Quoted(option) + " needs " +
            (count == 1 ? std::string("an argument") : std::to_string(count) + " arguments"));
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(args_[next_++]);
    return true;
}

bool TParser::BorderArgument(const std::string& option, const std::string& word, TBorder& border) {
    const std::optional<TBorder> parsed = ParseBorder(word);
    if (!parsed)
        return Fail("bad border " + Quoted(word) + " for " + option +
                    " (N or eN, N from 0 to 2147483647)");
    border = *parsed;
    return true;
}

bool TParser::ParseOption(const std::string& word) {
    TCliOptions& options = result_.Options;
    std::string option = word;
    hasInlineValue_ = false;
    if (word.starts_with("--")) {
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos) {
            option = word.substr(0, equals);
            inlineValue_ = word.substr(equals + 1);
            hasInlineValue_ = true;
        }
    }

    struct TFlag {
        std::string_view Name;
        bool TCliOptions::*Field;
    };
    static constexpr std::array<TFlag, 13> Flags{{
        {"-r", &TCliOptions::Recursive},
        {"--recursive", &TCliOptions::Recursive},
        {"--wildcards", &TCliOptions::Wildcards},
        {"--vars", &TCliOptions::Vars},
        {"--params", &TCliOptions::Params},
        {"--match-case", &TCliOptions::MatchCase},
        {"--whole-words", &TCliOptions::WholeWords},
        {"--apply", &TCliOptions::Apply},
        {"--json", &TCliOptions::Json},
        {"--quiet", &TCliOptions::Quiet},
        {"-h", &TCliOptions::Help},
        {"--help", &TCliOptions::Help},
        {"--version", &TCliOptions::Version},
    }};
    for (const TFlag& flag : Flags) {
        if (option == flag.Name) {
            if (hasInlineValue_)
                return Fail("option " + Quoted(option) + " takes no value");
            options.*flag.Field = true;
            return true;
        }
    }

    std::vector<std::string> values;
    TCliOperation operation;
    if (option == "--part") {
        if (!TakeArguments(option, 1, values))
            return false;
        const std::optional<TWorkMode> part = ParseWorkPart(values[0]);
        if (!part)
            return Fail("bad value " + Quoted(values[0]) + " for --part (name, ext or whole)");
        options.Part = *part;
        return true;
    }
    if (option == "--find") {
        if (!TakeArguments(option, 1, values))
            return false;
        operation.Kind = TCliOperationKind::Find;
        operation.Pattern = FromUtf8(values[0]);
    } else if (option == "--replace") {
        if (!TakeArguments(option, 2, values))
            return false;
        operation.Kind = TCliOperationKind::Replace;
        operation.Pattern = FromUtf8(values[0]);
        operation.Text = FromUtf8(values[1]);
    } else if (option == "--insert") {
        if (!TakeArguments(option, 2, values) ||
            !BorderArgument(option, values[1], operation.Border1))
            return false;
        operation.Kind = TCliOperationKind::Insert;
        operation.Text = FromUtf8(values[0]);
        // The insert panel passes its one border as both.
        operation.Border2 = operation.Border1;
    } else if (option == "--delete") {
        if (!TakeArguments(option, 2, values) ||
            !BorderArgument(option, values[0], operation.Border1) ||
            !BorderArgument(option, values[1], operation.Border2))
            return false;
        operation.Kind = TCliOperationKind::Delete;
    } else if (option == "--case") {
        if (!TakeArguments(option, 1, values))
            return false;
        const std::optional<int> mode = ParseCaseMode(values[0]);
        if (!mode)
            return Fail("bad case mode " + Quoted(values[0]) +
                        " for --case (lower, upper, invert, words, keywords, sentences, hacker "
                        "or random)");
        operation.Kind = TCliOperationKind::Case;
        operation.CaseMode = *mode;
    } else if (option == "--duplicates") {
        if (hasInlineValue_)
            return Fail("option " + Quoted(option) + " takes no value");
        operation.Kind = TCliOperationKind::Duplicates;
    } else {
        return Fail("unknown option " + Quoted(word) + " (see --help)");
    }
    options.Operations.push_back(std::move(operation));
    return true;
}

} // namespace

TCliParse ParseCommandLine(const std::vector<std::string>& args) {
    return TParser(args).Run();
}

std::optional<TBorder> ParseBorder(std::string_view word) {
    TBorder border;
    if (word.starts_with('e')) {
        border.FromEnd = true;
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
    border.Value = static_cast<std::int32_t>(value);
    return border;
}

std::optional<int> ParseCaseMode(std::string_view word) {
    for (const TNamedValue& mode : CaseModeWords)
        if (word == mode.Word)
            return mode.Value;
    return std::nullopt;
}

std::optional<TWorkMode> ParseWorkPart(std::string_view word) {
    if (word == "name")
        return TWorkMode::Name;
    if (word == "ext")
        return TWorkMode::Extension;
    if (word == "whole")
        return TWorkMode::Whole;
    return std::nullopt;
}

std::string QuoteForMessage(std::string_view word) {
    return PlainEscaped(FromUtf8(word));
}
