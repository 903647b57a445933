// The shells' completions are read from the tool's help and probed with its parser: every
// option the help lists is there, its values are the words the parser takes and no others,
// and each script names every option.

#include "cli/CompletedOptions.h"

#include "cli/CliOptions.h"
#include "cli/CompletionScripts.h"
#include "cli/HelpText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace cli_test {
namespace {

using morwick::cli::ArgumentKind;
using morwick::cli::CompletedOption;

const CompletedOption* findOption(const std::vector<CompletedOption>& options,
                                  const std::string& name) {
    for (const CompletedOption& option : options)
        if (std::find(option.names.begin(), option.names.end(), name) != option.names.end())
            return &option;
    return nullptr;
}

// The help's layouts: names with a short one, placeholders after one space, a description on
// the next lines, lines that only mention an option.
constexpr std::string_view LayoutHelp = R"(Usage: morwick-cli [OPTIONS] PATH...

  -r, --recursive       add folders with all the folders below them
  --part name|ext|whole the part of each name the operations work on (default: name, the name
                        without its extension)
  --replace PATTERN TEXT
                        search and replace
  --insert TEXT AT      insert TEXT at the border AT: 0 is the start, e0 the end
  --case MODE           lower, upper, invert, words, keywords, sentences, hacker or random,
                        or title (the parser takes no title)
  --undo [ID]           take back the batch ID
  --counter START,STEP[,per-folder]
                        a number for each entry
  --json: an array of objects
  Lines: the fields separated by tabs.
)";

struct LayoutCase {
    const char* name;
    std::vector<std::string> names;
    std::vector<std::string> placeholders;
    std::vector<ArgumentKind> kinds;
    std::vector<std::string> firstValues;
    std::string description;
};

const LayoutCase LayoutCases[] = {
    {"--recursive",
     {"-r", "--recursive"},
     {},
     {},
     {},
     "add folders with all the folders below them"},
    {"--part",
     {"--part"},
     {"name|ext|whole"},
     {ArgumentKind::Words},
     {"name", "ext", "whole"},
     "the part of each name the operations work on (default: name"},
    {"--replace",
     {"--replace"},
     {"PATTERN", "TEXT"},
     {ArgumentKind::Free, ArgumentKind::Free},
     {},
     "search and replace"},
    {"--insert",
     {"--insert"},
     {"TEXT", "AT"},
     {ArgumentKind::Free, ArgumentKind::Free},
     {},
     "insert TEXT at the border AT: 0 is the start, e0 the end"},
    {"--case",
     {"--case"},
     {"MODE"},
     {ArgumentKind::Words},
     {"lower", "upper", "invert", "words", "keywords", "sentences", "hacker", "random"},
     "lower, upper, invert, words, keywords, sentences, hacker or random"},
    {"--undo", {"--undo"}, {"ID"}, {ArgumentKind::Free}, {}, "take back the batch ID"},
    {"--counter",
     {"--counter"},
     {"START,STEP[,per-folder]"},
     {ArgumentKind::Free},
     {},
     "a number for each entry"},
};

TEST(CompletedOptions, ReadsEachLayoutOfTheHelpAndKeepsOnlyTheValuesTheParserTakes) {
    const std::vector<CompletedOption> options = morwick::cli::completedOptions(LayoutHelp);
    ASSERT_EQ(options.size(), std::size(LayoutCases));
    for (std::size_t i = 0; i < options.size(); ++i) {
        const LayoutCase& expected = LayoutCases[i];
        const CompletedOption& option = options[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(option.names, expected.names);
        EXPECT_EQ(option.description, expected.description);
        ASSERT_EQ(option.arguments.size(), expected.placeholders.size());
        for (std::size_t a = 0; a < option.arguments.size(); ++a) {
            EXPECT_EQ(option.arguments[a].placeholder, expected.placeholders[a]);
            EXPECT_EQ(option.arguments[a].kind, expected.kinds[a]);
        }
        if (!option.arguments.empty()) {
            EXPECT_EQ(option.arguments[0].values, expected.firstValues);
        }
    }
    EXPECT_TRUE(options[5].arguments[0].optional);
    EXPECT_FALSE(options[6].arguments[0].optional);
}

// Each option of the real help, with every argument given a value the parser takes.
std::vector<std::string> commandWith(const CompletedOption& option) {
    std::vector<std::string> args{option.names.back()};
    for (const morwick::cli::CompletedArgument& argument : option.arguments)
        if (!argument.optional)
            args.push_back(argument.values.empty() ? "0" : argument.values.front());
    return args;
}

TEST(CompletedOptions, EveryOptionOfTheHelpIsCompletedAndKnownToTheParser) {
    const std::vector<CompletedOption> options = morwick::cli::completedOptions();
    // The options the help lists, each at the start of one of its lines.
    std::set<std::string> listed;
    std::istringstream help{std::string(morwick::cli::helpText())};
    const std::regex optionLine(R"(^  (-[A-Za-z0-9])?(, )?(--[a-z][a-z0-9-]*)?( |$))");
    for (std::string line; std::getline(help, line);) {
        std::smatch match;
        if (std::regex_search(line, match, optionLine)) {
            if (match[1].matched)
                listed.insert(match[1]);
            if (match[3].matched)
                listed.insert(match[3]);
        }
    }
    ASSERT_GT(listed.size(), 20u);
    for (const std::string& name : listed)
        EXPECT_NE(findOption(options, name), nullptr) << name << " is not completed";

    for (const CompletedOption& option : options) {
        std::vector<std::string> args = commandWith(option);
        args.emplace_back("song.mp3");
        const std::string error = morwick::cli::parseCommandLine(args).error;
        EXPECT_EQ(error.find("unknown option"), std::string::npos) << error;
    }
}

TEST(CompletedOptions, CaseModesAndPartsAreExactlyWhatTheParserTakes) {
    const std::vector<CompletedOption> options = morwick::cli::completedOptions();
    const CompletedOption* caseOption = findOption(options, "--case");
    ASSERT_NE(caseOption, nullptr);
    ASSERT_EQ(caseOption->arguments.size(), 1u);
    const std::vector<std::string>& modes = caseOption->arguments[0].values;
    ASSERT_EQ(modes.size(), 8u);
    for (std::size_t i = 0; i < modes.size(); ++i)
        EXPECT_EQ(morwick::cli::parseCaseMode(modes[i]), static_cast<int>(i)) << modes[i];

    const CompletedOption* part = findOption(options, "--part");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->arguments.at(0).values, (std::vector<std::string>{"name", "ext", "whole"}));
}

TEST(CompletionScripts, EachShellsScriptNamesEveryOptionAndEveryCaseMode) {
    const std::vector<CompletedOption> options = morwick::cli::completedOptions();
    const std::pair<const char*, std::string> scripts[] = {
        {"bash", morwick::cli::bashCompletion(options)},
        {"zsh", morwick::cli::zshCompletion(options)},
        {"fish", morwick::cli::fishCompletion(options)},
    };
    const CompletedOption* caseOption = findOption(options, "--case");
    ASSERT_NE(caseOption, nullptr);
    std::string modes;
    for (const std::string& mode : caseOption->arguments.at(0).values)
        modes += (modes.empty() ? "" : " ") + mode;
    for (const auto& [shell, script] : scripts) {
        SCOPED_TRACE(shell);
        for (const CompletedOption& option : options)
            for (const std::string& name : option.names) {
                // fish writes "-l case" and "-s r".
                const std::string fishName =
                    name.starts_with("--") ? "-l " + name.substr(2) : "-s " + name.substr(1);
                EXPECT_TRUE(script.find(name) != std::string::npos ||
                            script.find(fishName) != std::string::npos)
                    << name;
            }
        EXPECT_NE(script.find(modes), std::string::npos);
    }
}

} // namespace
} // namespace cli_test
