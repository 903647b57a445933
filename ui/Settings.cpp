#include "ui/Settings.h"

#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "text/TextTools.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view Dialogs = "Dialogs";
constexpr std::string_view CheckBoxes = "CheckBoxes";
constexpr std::string_view RadioBoxes = "RadioBoxes";
constexpr std::string_view Columns = "Columns";
constexpr std::string_view Window = "Window";

struct TFlagKey {
    const char* Key;
    bool TOptions::*Member;
};

// The eleven tick boxes in the order of reading and writing.
constexpr TFlagKey FlagKeys[] = {
    {"MatchCase", &TOptions::MatchCase},     {"WholeWords", &TOptions::WholeWords},
    {"ParamsSR", &TOptions::ParamsSR},       {"Variables", &TOptions::Variables},
    {"Wildcards", &TOptions::Wildcards},     {"SelOnlySR", &TOptions::SelOnlySR},
    {"SelOnlyCase", &TOptions::SelOnlyCase}, {"SelOnlyID", &TOptions::SelOnlyID},
    {"Border1", &TOptions::Border1},         {"Border2", &TOptions::Border2},
    {"ParamsID", &TOptions::ParamsID},
};

struct TBoundsKey {
    const char* Key;
    int TWindowBounds::*Member;
};

constexpr TBoundsKey BoundsKeys[] = {
    {"Width", &TWindowBounds::Width},
    {"Height", &TWindowBounds::Height},
    {"Left", &TWindowBounds::Left},
    {"Top", &TWindowBounds::Top},
};

std::string CaseKey(int button) {
    return "Case" + std::to_string(button);
}

std::string ColumnKey(int column) {
    return "Column" + std::to_string(column);
}

// A whole number in decimal, with an optional sign; anything else, or one out of range, is 0.
int ReadNumber(const platform::TIniFile& ini, std::string_view section, std::string_view key) {
    const std::string text = ini.ReadString(section, key, "");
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

bool ReadFlag(const platform::TIniFile& ini, std::string_view section, std::string_view key) {
    return ReadNumber(ini, section, key) != 0;
}

TText ReadText(const platform::TIniFile& ini, std::string_view section, std::string_view key) {
    return FromUtf8(ini.ReadString(section, key, ""));
}

bool WriteNumber(platform::TIniFile& ini, std::string_view section, std::string_view key,
                 int value) {
    return ini.WriteString(section, key, std::to_string(value));
}

bool WriteText(platform::TIniFile& ini, std::string_view section, std::string_view key,
               TTextView value) {
    std::string bytes = ToUtf8(value);
    // A folder name may hold a line break, which one line of the file cannot.
    if (bytes.find_first_of("\r\n") != std::string::npos)
        bytes.clear();
    return ini.WriteString(section, key, bytes);
}

} // namespace

TOptions DefaultOptions() {
    TOptions options;
    const char* home = std::getenv("HOME");
    options.BrowseForFolderDialog =
        home != nullptr && *home != 0 ? IncludeSlash(FromUtf8(home)) : TText(1, PathSeparator);
    return options;
}

std::string OptionsPath(const std::string& fileName) {
    return platform::ProgramFolder() + fileName;
}

TLoadOptionsResult LoadOptions(const std::string& fileName, TOptions& options) {
    const std::string path = OptionsPath(fileName);
    if (!platform::FileExists(path))
        return TLoadOptionsResult::Missing;
    platform::SetExeFolderCurrent();
    platform::TIniFile ini;
    if (!ini.Load(path))
        return TLoadOptionsResult::Unreadable;

    options.BrowseForFolderDialog = ReadText(ini, Dialogs, "BrowseForFolderDialog");
    options.OpenDialog = ReadText(ini, Dialogs, "OpenDialog");
    for (const auto& flag : FlagKeys)
        options.*flag.Member = ReadFlag(ini, CheckBoxes, flag.Key);
    for (int button = 1; button <= 8; ++button)
        if (ReadFlag(ini, RadioBoxes, CaseKey(button)))
            options.CaseButton = button;
    for (int column = 0; column < 4; ++column)
        options.Columns[static_cast<std::size_t>(column)] =
            ReadNumber(ini, Columns, ColumnKey(column));
    options.WindowState = ReadNumber(ini, Window, "WindowState");
    if (options.WindowState == 0) {
        TWindowBounds bounds;
        for (const auto& key : BoundsKeys)
            bounds.*key.Member = ReadNumber(ini, Window, key.Key);
        options.Bounds = bounds;
    }
    return TLoadOptionsResult::Loaded;
}

bool SaveOptions(const std::string& fileName, const TOptions& options) {
    platform::CreateProgramFolder();
    platform::SetExeFolderCurrent();
    platform::TIniFile ini;
    if (!ini.Load(OptionsPath(fileName)))
        return false;

    bool written = WriteText(ini, Dialogs, "BrowseForFolderDialog", options.BrowseForFolderDialog);
    written &= WriteText(ini, Dialogs, "OpenDialog", options.OpenDialog);
    for (const auto& flag : FlagKeys)
        written &= WriteNumber(ini, CheckBoxes, flag.Key, options.*flag.Member ? 1 : 0);
    for (int button = 1; button <= 8; ++button)
        written &= WriteNumber(ini, RadioBoxes, CaseKey(button), options.CaseButton == button);
    for (int column = 0; column < 4; ++column)
        written &= WriteNumber(ini, Columns, ColumnKey(column),
                               options.Columns[static_cast<std::size_t>(column)]);
    written &= WriteNumber(ini, Window, "WindowState", options.WindowState);
    if (options.WindowState == 0 && options.Bounds)
        for (const auto& key : BoundsKeys)
            written &= WriteNumber(ini, Window, key.Key, (*options.Bounds).*key.Member);
    return written && ini.Save();
}

TText OpenDialogFolderToStore(TTextView startFolder, TTextView firstChosenFile) {
    if (!startFolder.empty())
        return TText(startFolder);
    const auto separator = firstChosenFile.rfind(PathSeparator);
    if (separator == TTextView::npos)
        return TText();
    // The root keeps its one separator.
    return TText(firstChosenFile.substr(0, separator == 0 ? 1 : separator));
}
