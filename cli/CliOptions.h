#pragma once

// The command line of morwick-cli, parsed into plain values. Parsing looks at the words only;
// whether the paths exist is checked later (PathArguments.h).

#include "engine/ParamCounter.h"
#include "filelist/WorkPart.h"
#include "operations/Border.h"
#include "text/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morwick::cli {

enum class CliOperationKind { Find, Replace, Insert, Delete, Case, Duplicates, Nfc };

// One batch operation, in the order given.
struct CliOperation {
    CliOperationKind kind = CliOperationKind::Find;
    Text pattern;               // Find, Replace
    Text text;                  // Replace: the replacement; Insert: the text to insert
    operations::Border border1; // Insert: where; Delete: one end
    operations::Border border2; // Delete: the other end
    int caseMode = 0;           // Case: 0..7
};

struct CliOptions {
    std::vector<std::string> paths; // as given, the file system's bytes
    bool recursive = false;
    filelist::WorkMode part = filelist::WorkMode::Name;

    // The panels' tick boxes, for every operation.
    bool wildcards = false;
    bool vars = false;
    bool params = false;
    bool matchCase = false;
    bool wholeWords = false;
    // "Read ID3v1 tags only", and "In parameter values, replace / with".
    bool id3v1Only = false;
    Text slashAs;

    std::vector<CliOperation> operations;
    bool apply = false;
    bool check = false;   // never with apply
    bool resolve = false; // with apply: chains and swaps of names resolved
    bool json = false;
    bool null = false;        // fields and records ended by NUL bytes, texts as they are
    bool changedOnly = false; // only the entries a name change or a report singles out
    // The random choices of the case modes hacker and random; none: from the clock.
    std::optional<std::uint64_t> seed;
    // Applies the names of a saved list (its path, or "-" for standard input) instead of
    // adding PATHs and running operations.
    std::optional<std::string> plan;
    bool quiet = false;
    bool summary = false; // a line of counts on standard error at the end
    // Takes back an applied batch (undoId, or the newest not undone); no paths or operations.
    bool undo = false;
    std::optional<std::string> undoId;
    bool batches = false; // lists the journal; no paths or operations
    bool help = false;
    bool version = false;

    // The case modes take every Unicode letter for a letter ("Unicode letters").
    bool unicodeCase = false;
    // The list's order after adding, as a click on a column sorts it; natural: by file name
    // as a folder is listed.
    enum class Sort { None, Name, Natural, Size, Folder } sort = Sort::None;
    engine::CounterSettings counter;
};

struct CliParse {
    CliOptions options;
    // A one-line message naming the bad argument; empty when the words were understood.
    std::string error;
};

// Whether an operation of the command line uses parameters, so that tags are read on add.
bool usesParameters(const CliOptions& options);

// args are the words after the program name.
CliParse parseCommandLine(const std::vector<std::string>& args);

// "N" counts from the start, "eN" from the end; N is a whole number from 0 to 2147483647.
std::optional<operations::Border> parseBorder(std::string_view word);

// A whole number from 0 to 18446744073709551615.
std::optional<std::uint64_t> parseSeed(std::string_view word);

// Whether word is one of the options (as "--apply", "-r" or "--part=ext"): a value that is one is
// most likely a forgotten value.
bool isOptionWord(std::string_view word);

// "lower", "upper", "invert", "words", "keywords", "sentences", "hacker", "random": 0..7.
std::optional<int> parseCaseMode(std::string_view word);

// "START,STEP,WIDTH" or "START,STEP,WIDTH,per-folder": whole numbers, WIDTH 1 to 20.
std::optional<engine::CounterSettings> parseCounter(std::string_view word);

// "name", "natural", "size", "folder".
std::optional<CliOptions::Sort> parseSort(std::string_view word);

// "name", "ext", "whole".
std::optional<filelist::WorkMode> parseWorkPart(std::string_view word);

// A word as it may be shown in a one-line message: control characters and bytes that are not
// UTF-8 written as escapes, so that no word can break the line.
std::string quoteForMessage(std::string_view word);

} // namespace morwick::cli
