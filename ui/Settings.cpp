#include "ui/Settings.h"

#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "text/TextTools.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace morwick::ui {

namespace {

constexpr std::string_view dialogs = "Dialogs";
constexpr std::string_view CheckBoxes = "CheckBoxes";
constexpr std::string_view RadioBoxes = "RadioBoxes";
constexpr std::string_view columns = "Columns";
constexpr std::string_view window = "Window";
constexpr std::string_view counterSection = "Counter";

struct FlagKey {
    const char* key;
    bool Options::*member;
};

// The tick boxes in the order of reading and writing.
constexpr FlagKey FlagKeys[] = {
    {"MatchCase", &Options::matchCase},
    {"WholeWords", &Options::wholeWords},
    {"ParamsSR", &Options::searchReplaceParams},
    {"Variables", &Options::variables},
    {"Wildcards", &Options::wildcards},
    {"SelOnlySR", &Options::searchReplaceSelectionOnly},
    {"SelOnlyCase", &Options::selOnlyCase},
    {"SelOnlyID", &Options::insertDeleteSelectionOnly},
    {"Border1", &Options::border1},
    {"Border2", &Options::border2},
    {"ParamsID", &Options::insertDeleteParams},
    {"UnicodeCase", &Options::unicodeCase},
};

struct BoundsKey {
    const char* key;
    int WindowBounds::*member;
};

constexpr BoundsKey BoundsKeys[] = {
    {"Width", &WindowBounds::width},
    {"Height", &WindowBounds::height},
    {"Left", &WindowBounds::left},
    {"Top", &WindowBounds::top},
};

std::string caseKey(int button) {
    return "Case" + std::to_string(button);
}

std::string columnKey(int column) {
    return "Column" + std::to_string(column);
}

// A whole number in decimal, with an optional sign; anything else, or one out of range, is 0.
int readNumber(const platform::IniFile& ini, std::string_view section, std::string_view key) {
    const std::string text = ini.readString(section, key, "");
    std::string_view digits = text;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        // One sign at most: from_chars would take the "-5" of "+-5".
        if (digits.starts_with('-'))
            return 0;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return 0;
    return value;
}

bool readFlag(const platform::IniFile& ini, std::string_view section, std::string_view key) {
    return readNumber(ini, section, key) != 0;
}

Text readText(const platform::IniFile& ini, std::string_view section, std::string_view key) {
    return text::fromUtf8(ini.readString(section, key, ""));
}

bool writeNumber(platform::IniFile& ini, std::string_view section, std::string_view key,
                 int value) {
    return ini.writeString(section, key, std::to_string(value));
}

bool writeText(platform::IniFile& ini, std::string_view section, std::string_view key,
               TextView value) {
    std::string bytes = text::toUtf8(value);
    // A folder name may hold a line break, which one line of the file cannot.
    if (bytes.find_first_of("\r\n") != std::string::npos)
        bytes.clear();
    return ini.writeString(section, key, bytes);
}

// The counter's keys; one that is missing or no whole number leaves its value as it was, so an
// older file starts the counter at 1.
void readCounter(const platform::IniFile& ini, engine::CounterSettings& counter) {
    const auto read = [&ini](std::string_view key, auto& value) {
        const std::string text = ini.readString(counterSection, key, "");
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (!text.empty() && error == std::errc() && end == text.data() + text.size())
            value = static_cast<std::remove_reference_t<decltype(value)>>(number);
    };
    std::int64_t width = counter.width;
    std::int64_t perFolder = counter.perFolder ? 1 : 0;
    read("Start", counter.start);
    read("Step", counter.step);
    read("Width", width);
    read("PerFolder", perFolder);
    counter.width = static_cast<int>(std::clamp<std::int64_t>(width, 1, engine::MaxCounterWidth));
    counter.perFolder = perFolder != 0;
}

bool writeCounter(platform::IniFile& ini, const engine::CounterSettings& counter) {
    bool written = ini.writeString(counterSection, "Start", std::to_string(counter.start));
    written &= ini.writeString(counterSection, "Step", std::to_string(counter.step));
    written &= writeNumber(ini, counterSection, "Width", counter.width);
    written &= writeNumber(ini, counterSection, "PerFolder", counter.perFolder ? 1 : 0);
    return written;
}

} // namespace

Options defaultOptions() {
    Options options;
    const char* home = std::getenv("HOME");
    options.browseForFolderDialog = home != nullptr && *home != 0
                                        ? text::includeSlash(text::fromUtf8(home))
                                        : Text(1, text::PathSeparator);
    return options;
}

std::string optionsPath(const std::string& fileName) {
    return platform::programFolder() + fileName;
}

LoadOptionsResult loadOptions(const std::string& fileName, Options& options) {
    const std::string path = optionsPath(fileName);
    if (!platform::fileExists(path))
        return LoadOptionsResult::Missing;
    platform::setExeFolderCurrent();
    platform::IniFile ini;
    if (!ini.load(path))
        return LoadOptionsResult::Unreadable;

    options.browseForFolderDialog = readText(ini, dialogs, "BrowseForFolderDialog");
    options.openDialog = readText(ini, dialogs, "OpenDialog");
    for (const auto& flag : FlagKeys)
        options.*flag.member = readFlag(ini, CheckBoxes, flag.key);
    for (int button = 1; button <= 8; ++button)
        if (readFlag(ini, RadioBoxes, caseKey(button)))
            options.caseButton = button;
    for (int column = 0; column < 4; ++column)
        options.columns[static_cast<std::size_t>(column)] =
            readNumber(ini, columns, columnKey(column));
    options.windowState = readNumber(ini, window, "WindowState");
    if (options.windowState == 0) {
        WindowBounds bounds;
        for (const auto& key : BoundsKeys)
            bounds.*key.member = readNumber(ini, window, key.key);
        options.bounds = bounds;
    }
    readCounter(ini, options.counter);
    return LoadOptionsResult::Loaded;
}

bool saveOptions(const std::string& fileName, const Options& options) {
    platform::createProgramFolder();
    platform::setExeFolderCurrent();
    platform::IniFile ini;
    if (!ini.load(optionsPath(fileName)))
        return false;

    bool written = writeText(ini, dialogs, "BrowseForFolderDialog", options.browseForFolderDialog);
    written &= writeText(ini, dialogs, "OpenDialog", options.openDialog);
    for (const auto& flag : FlagKeys)
        written &= writeNumber(ini, CheckBoxes, flag.key, options.*flag.member ? 1 : 0);
    for (int button = 1; button <= 8; ++button)
        written &= writeNumber(ini, RadioBoxes, caseKey(button), options.caseButton == button);
    for (int column = 0; column < 4; ++column)
        written &= writeNumber(ini, columns, columnKey(column),
                               options.columns[static_cast<std::size_t>(column)]);
    written &= writeNumber(ini, window, "WindowState", options.windowState);
    if (options.windowState == 0 && options.bounds)
        for (const auto& key : BoundsKeys)
            written &= writeNumber(ini, window, key.key, (*options.bounds).*key.member);
    written &= writeCounter(ini, options.counter);
    return written && ini.save();
}

Text openDialogFolderToStore(TextView startFolder, TextView firstChosenFile) {
    if (!startFolder.empty())
        return Text(startFolder);
    const auto separator = firstChosenFile.rfind(text::PathSeparator);
    if (separator == TextView::npos)
        return Text();
    // The root keeps its one separator.
    return Text(firstChosenFile.substr(0, separator == 0 ? 1 : separator));
}

} // namespace morwick::ui
