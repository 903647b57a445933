#pragma once

// The main window's options between its controls and TOptions: the dialogs' folders, the
// panels' tick boxes and case button, the list's column widths and the window's state and
// bounds.

#include "ui/Settings.h"

class QMainWindow;
class QTableView;
class TOperationCommands;
class TOperationPanels;

struct TOptionControls {
    QMainWindow* Window = nullptr;
    QTableView* ListView = nullptr;
    TOperationCommands* Commands = nullptr;
    TOperationPanels* Panels = nullptr;
};

// In the order of the keys: the folders, the tick boxes (each running its click handling), the
// case button, the four widths, the state and, in the normal state, the outer bounds.
void ApplyWindowOptions(const TOptions& options, const TOptionControls& controls);

// The controls' state now; the bounds only in the normal state.
TOptions WindowOptionsNow(const TOptionControls& controls);
