#pragma once

// The window's options in "Options.ini" in the program folder: the panels' tick boxes and case
// button, the list's column widths, the window's state and bounds and the dialogs' start
// folders. Read once at start-up and written once at close.

#include "engine/ParamCounter.h"
#include "text/Text.h"

#include <array>
#include <optional>
#include <string>

namespace morwick::ui {

inline constexpr const char* OptionsFileName = "Options.ini";

// The window's outer bounds in its normal state.
struct WindowBounds {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    bool operator==(const WindowBounds&) const = default;
};

enum class WindowState : int { Normal = 0, Minimised = 1, Maximised = 2 };

// The stored values, by their keys. Start values are those of a first start.
struct Options {
    Text browseForFolderDialog; // defaultOptions gives the user's home folder
    Text openDialog;            // empty: the dialog's own choice

    bool matchCase = false;
    bool wholeWords = false;
    bool searchReplaceParams = false;
    bool variables = false;
    bool wildcards = false;
    bool searchReplaceSelectionOnly = false;
    bool selOnlyCase = false;
    bool insertDeleteSelectionOnly = false;
    bool border1 = false;
    bool border2 = false;
    bool insertDeleteParams = false;

    // The selected case button, 1 to 8; 0 when none is.
    int caseButton = 0;

    std::array<int, 4> columns{140, 90, 110, 70};

    int windowState = 0;
    // In the normal state, the bounds to restore (load) or to store (save). None at a first
    // start: the window takes its design size and place (client area 677 x 511 at 0, 108).
    std::optional<WindowBounds> bounds;

    // "Unicode letters" of the "Change case" panel.
    bool unicodeCase = false;
    // The "~counter" settings of the replace roll-out; a missing key keeps its start value.
    engine::CounterSettings counter;

    bool operator==(const Options&) const = default;
};

// The start values of a first start.
Options defaultOptions();

// The option file's full path in the program folder.
std::string optionsPath(const std::string& fileName);

enum class LoadOptionsResult { Loaded, Missing, Unreadable };

// Reads the keys into options. A missing file, or one that is there but cannot be read, reads
// nothing and leaves options as they are. A missing key reads as false, 0 or empty text, a
// value that is no whole number as 0, a flag other than 0 as true. Of the case flags, "Case1"
// to "Case8" in turn, the last true one wins; with none true caseButton is left alone. The
// bounds are read only when "windowState" is 0; otherwise Bounds is left alone.
LoadOptionsResult loadOptions(const std::string& fileName, Options& options);

// Writes every key in the order of reading into one load of the file and one atomic save, so
// unknown keys and sections stay and missing ones are added. The bounds are written only when
// the state is 0 (normal) and bounds are given; otherwise those stored earlier stay. A dialog
// folder that could not be read back from one line (it holds a line break) is written empty.
// False when the file cannot be read or written; the file is then left as it was.
bool saveOptions(const std::string& fileName, const Options& options);

// What "openDialog" stores: the dialog's start folder when it has one, else the folder of the
// first file chosen in this run without its trailing separator, else empty text.
Text openDialogFolderToStore(TextView startFolder, TextView firstChosenFile);

} // namespace morwick::ui
