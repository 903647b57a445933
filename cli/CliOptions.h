#pragma once

// The command line of morwick-cli, parsed into plain values. Parsing looks at the words only;
// whether the paths exist is checked later (PathArguments.h).

#include "filelist/WorkPart.h"
#include "operations/Border.h"
#include "text/Text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TCliOperationKind { Find, Replace, Insert, Delete, Case, Duplicates };

// One batch operation, in the order given.
struct TCliOperation {
    TCliOperationKind Kind = TCliOperationKind::Find;
    TText Pattern;    // Find, Replace
    TText Text;       // Replace: the replacement; Insert: the text to insert
    TBorder Border1;  // Insert: where; Delete: one end
    TBorder Border2;  // Delete: the other end
    int CaseMode = 0; // Case: 0..7
};

struct TCliOptions {
    std::vector<std::string> Paths; // as given, the file system's bytes
    bool Recursive = false;
    TWorkMode Part = TWorkMode::Name;

    // The panels' tick boxes, for every operation.
    bool Wildcards = false;
    bool Vars = false;
    bool Params = false;
    bool MatchCase = false;
    bool WholeWords = false;

    std::vector<TCliOperation> Operations;
    bool Apply = false;
    bool Json = false;
    bool Quiet = false;
    bool Help = false;
    bool Version = false;
};

struct TCliParse {
    TCliOptions Options;
    // A one-line message naming the bad argument; empty when the words were understood.
    std::string Error;
};

// args are the words after the program name.
TCliParse ParseCommandLine(const std::vector<std::string>& args);

// "N" counts from the start, "eN" from the end; N is a whole number from 0 to 2147483647.
std::optional<TBorder> ParseBorder(std::string_view word);

// "lower", "upper", "invert", "words", "keywords", "sentences", "hacker", "random": 0..7.
std::optional<int> ParseCaseMode(std::string_view word);

// "name", "ext", "whole".
std::optional<TWorkMode> ParseWorkPart(std::string_view word);

// A word as it may be shown in a one-line message: control characters and bytes that are not
// UTF-8 written as escapes, so that no word can break the line.
std::string QuoteForMessage(std::string_view word);
