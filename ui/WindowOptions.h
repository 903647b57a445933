#pragma once

// The main window's options between its controls and Options: the dialogs' folders, the
// panels' tick boxes and case button, the list's column widths and the window's state and
// bounds.

#include "ui/Settings.h"

class QMainWindow;
class QRect;
class QTableView;

namespace morwick::ui {

class OperationCommands;
class OperationPanels;

struct OptionControls {
    QMainWindow* window = nullptr;
    QTableView* listView = nullptr;
    OperationCommands* commands = nullptr;
    OperationPanels* panels = nullptr;
};

// In the order of the keys: the folders, the tick boxes (each running its click handling), the
// case button, the four widths, the state and, in the normal state, the outer bounds.
void applyWindowOptions(const Options& options, const OptionControls& controls);

// The stored bounds as the window can take them: a size from 0 to the desktop's, as the system
// makes no window larger, and a place within the largest size either way, so that no edge
// lies beyond what a coordinate holds. A place off every screen stays as it was.
WindowBounds usableBounds(const WindowBounds& stored, const QRect& desktop);

// The controls' state now; the bounds only in the normal state.
Options windowOptionsNow(const OptionControls& controls);

} // namespace morwick::ui
