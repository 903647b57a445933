#pragma once

// The enabling rules of the main window's commands (UpdateActions), as a table over the few
// facts they depend on, so that the rules are read and tested apart from the widgets.

#include "ui/MainActions.h"

#include <optional>

struct TActionFacts {
    bool Running = false; // an operation's worker exists
    int Entries = 0;      // list entries
    int Selected = 0;     // selected entries
    bool Focus = false;   // some control of the window has the keyboard focus
    int UndoSteps = 0;    // steps held by the undo history
};

// Whether the rules enable the action; none for the actions UpdateActions leaves alone (the
// add commands, switched by the running state, and the insert commands, which follow the
// focused field).
std::optional<bool> EnabledByRules(TActionId id, const TActionFacts& facts);

// The add commands: off while an operation runs.
bool IsAddCommand(TActionId id);
// The sixteen insert-wildcard and insert-parameter commands.
bool IsInsertCommand(TActionId id);
