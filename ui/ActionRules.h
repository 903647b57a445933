#pragma once

// The enabling rules of the main window's commands (updateActions), as a table over the few
// facts they depend on, so that the rules are read and tested apart from the widgets.

#include "ui/MainActions.h"

#include <optional>

namespace morwick::ui {

struct ActionFacts {
    bool running = false; // an operation's worker exists
    int entries = 0;      // list entries
    int selected = 0;     // selected entries
    bool focus = false;   // some control of the window has the keyboard focus
    int undoSteps = 0;    // steps held by the undo history
};

// Whether the rules enable the action; none for the actions updateActions leaves alone (the
// add commands, switched by the running state, and the insert commands, which follow the
// focused field).
std::optional<bool> enabledByRules(action::Id id, const ActionFacts& facts);

// The add commands: off while an operation runs.
bool isAddCommand(action::Id id);
// The sixteen insert-wildcard and insert-parameter commands.
bool isInsertCommand(action::Id id);

} // namespace morwick::ui
