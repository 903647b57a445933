#include "cli/CompletedOptions.h"

#include "cli/CliOptions.h"
#include "cli/HelpText.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace morwick::cli {

namespace {

bool isPlaceholder(std::string_view token) {
    if (token.size() > 2 && token.front() == '[' && token.back() == ']')
        token = token.substr(1, token.size() - 2);
    if (token.empty())
        return false;
    // MODE, or a shape such as START,STEP[,per-folder]: capitals first.
    if (std::isupper(static_cast<unsigned char>(token.front())) &&
        std::none_of(token.begin(), token.end(), [](char c) { return c == '"' || c == ':'; }))
        return true;
    // name|ext|whole
    return token.find('|') != std::string_view::npos &&
           std::all_of(token.begin(), token.end(), [](char c) {
               return std::islower(static_cast<unsigned char>(c)) ||
                      std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '|';
           });
}

bool isOptionName(std::string_view token) {
    std::size_t start = token.starts_with("--") ? 2 : token.starts_with('-') ? 1 : 0;
    if (start == 0 || token.size() == start ||
        !std::isalnum(static_cast<unsigned char>(token[start])))
        return false;
    return std::all_of(token.begin() + static_cast<std::ptrdiff_t>(start), token.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    });
}

std::size_t indentOf(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Lower-case words of the help around an option, the candidates for its values.
std::vector<std::string> candidateWords(const std::string& placeholder, const std::string& text) {
    std::vector<std::string> words;
    auto addWord = [&words](const std::string& word) {
        if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
    };
    std::string all = placeholder;
    all += ' ';
    all += text;
    std::string word;
    for (char c : all) {
        if (std::islower(static_cast<unsigned char>(c)) ||
            std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            word += c;
        } else {
            addWord(word);
            word.clear();
        }
    }
    addWord(word);
    return words;
}

// The help's text for an option cut to one short line: to its first "; ", then at a word.
std::string shortDescription(const std::string& text) {
    constexpr std::size_t Width = 72;
    std::string line = text.substr(0, text.find("; "));
    if (line.size() <= Width)
        return line;
    const std::size_t comma = line.rfind(", ", Width);
    if (comma != std::string::npos && comma > Width / 2)
        return line.substr(0, comma);
    return line.substr(0, line.rfind(' ', Width - 3)) + "...";
}

bool parses(const std::vector<std::string>& args) {
    return parseCommandLine(args).error.empty();
}

// The option with every argument a harmless "0" but the one at index, then a PATH.
std::vector<std::string> probe(const std::string& option, std::size_t count, std::size_t index,
                               const std::string& word) {
    std::vector<std::string> args{option};
    for (std::size_t i = 0; i < count; ++i)
        args.push_back(i == index ? word : "0");
    args.emplace_back("p");
    return args;
}

void classify(const std::string& option, std::size_t count, std::size_t index,
              const std::string& text, CompletedArgument& argument) {
    if (argument.optional)
        return;
    std::string bare = argument.placeholder;
    if (bare == "PATH" || bare == "FILE" || bare == "FOLDER" || bare == "DIR") {
        argument.kind = ArgumentKind::Paths;
        return;
    }
    // A word no option would take, or a number: taken, the argument is free text or a number,
    // and the numbers the help happens to name (a range's ends) are no values to offer.
    if (parses(probe(option, count, index, "\x01#")) ||
        parses(probe(option, count, index, "12345")))
        return;
    for (const std::string& word : candidateWords(argument.placeholder, text))
        if (parses(probe(option, count, index, word)))
            argument.values.push_back(word);
    if (!argument.values.empty())
        argument.kind = ArgumentKind::Words;
}

struct HelpLine {
    std::vector<std::string> names;
    std::vector<CompletedArgument> arguments;
    std::string description;
};

// "  -r, --recursive       add folders" or "  --part name|ext|whole the part": the names, then
// the placeholders each after one space, then the description.
bool readOptionLine(std::string_view line, HelpLine& result) {
    if (indentOf(line) != 2 || line.size() < 3 || line[2] != '-')
        return false;
    std::string_view rest = line.substr(2);
    for (;;) {
        const std::size_t end = rest.find_first_of(" ,");
        const std::string_view name = rest.substr(0, end);
        if (!isOptionName(name))
            return false;
        result.names.emplace_back(name);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        if (!rest.starts_with(", -"))
            break;
        rest.remove_prefix(2);
    }
    while (rest.size() > 1 && rest[0] == ' ' && rest[1] != ' ') {
        const std::size_t end = rest.find(' ', 1);
        const std::string_view token =
            rest.substr(1, end == std::string_view::npos ? end : end - 1);
        if (!isPlaceholder(token))
            break;
        CompletedArgument argument;
        argument.optional = token.front() == '[';
        argument.placeholder =
            std::string(argument.optional ? token.substr(1, token.size() - 2) : token);
        result.arguments.push_back(std::move(argument));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    if (!rest.empty() && rest[0] != ' ')
        return false;
    result.description = trimmed(rest);
    return true;
}

} // namespace

std::vector<CompletedOption> completedOptions(std::string_view help) {
    std::vector<std::string> lines;
    std::istringstream stream{std::string(help)};
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);

    std::vector<CompletedOption> options;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        HelpLine line;
        if (!readOptionLine(lines[i], line))
            continue;
        // The description goes on in the deeper-indented lines below.
        std::string text = line.description;
        std::size_t next = i + 1;
        for (; next < lines.size() && indentOf(lines[next]) > 4 &&
               indentOf(lines[next]) < lines[next].size();
             ++next) {
            // Appended piece by piece: GCC 12 warns of a false overlap in " " + std::string.
            text += ' ';
            text += trimmed(lines[next]);
        }
        CompletedOption option;
        option.names = line.names;
        option.description = shortDescription(trimmed(text));
        option.arguments = std::move(line.arguments);
        const std::string& name = option.names.back();
        for (std::size_t index = 0; index < option.arguments.size(); ++index)
            classify(name, option.arguments.size(), index, text, option.arguments[index]);
        options.push_back(std::move(option));
    }
    return options;
}

std::vector<CompletedOption> completedOptions() {
    return completedOptions(helpText());
}

} // namespace morwick::cli
