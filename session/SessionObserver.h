#pragma once

// What a session tells the program that shows it, beyond what a run tells its worker host:
// the changes that list commands and undo make, and the undo history's length.

namespace morwick::session {

class SessionObserver {
public:
    virtual ~SessionObserver() = default;

    // A command removed entries or brought them back: the file count and the commands.
    virtual void entriesChanged() {}
    // A command gave names back (revert, undo): whatever shows the current name.
    virtual void namesChanged() {}
    // The undo history gained, lost or emptied its steps. Also comes from a worker's thread
    // (a run empties the history at its end), and must not wait for the owner thread.
    virtual void undoChanged() {}
};

} // namespace morwick::session
