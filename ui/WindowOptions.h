#pragma once

// The main window's options between its controls and TOptions: the dialogs' folders, the
// panels' tick boxes and case button, the list's column widths and the window's state and
// bounds.

#include "ui/Settings.h"

class QMainWindow;
class QRect;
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

// The stored bounds as the window can take them: a size from 0 to the desktop's, as the system
// makes no window larger, and a place within the largest size either way, so that no edge
// lies beyond what a coordinate holds. A place off every screen stays as it was.
TWindowBounds UsableBounds(const TWindowBounds& stored, const QRect& desktop);

// The controls' state now; the bounds only in the normal state.
TOptions WindowOptionsNow(const TOptionControls& controls);
