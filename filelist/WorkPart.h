#pragma once

// The work part of a name: the part the NAME and EXT buttons choose, through which every
// change of a proposed name is made.

#include "text/Text.h"

namespace morwick::filelist {

enum class WorkMode {
    Name,      // the name without its extension
    Extension, // the extension, without its dot
    Whole,     // the whole name
};

// A name split at its last dot. hasDot tells a name without extension ("README") from one
// with an empty extension ("notes."), so that writing a part back keeps the other intact.
struct NameParts {
    Text namePart;
    Text extension;
    bool hasDot = false;
};

NameParts splitName(TextView name);

Text workPart(TextView name, WorkMode mode);
// The same as a view into name, for a caller that reads a work part of every entry.
TextView workPartView(TextView name, WorkMode mode);

// The name with its work part replaced by part. Writing back the unchanged work part gives
// the name unchanged: no dot is added to a name that had none unless an extension is written.
Text withWorkPart(TextView name, WorkMode mode, TextView part);
// The same in place, reusing the room name holds.
void replaceWorkPart(Text& name, WorkMode mode, TextView part);

// The two toggle buttons. At least one is always down; releasing the only pressed one
// presses the other. Starts in name mode.
enum class WorkButton { Name, Ext };

class WorkButtons {
public:
    bool nameDown() const { return m_nameDown; }
    bool extDown() const { return m_extDown; }
    WorkMode mode() const;
    // The clicked button toggles; then the rule above.
    void click(WorkButton button);

private:
    bool m_nameDown = true;
    bool m_extDown = false;
};

} // namespace morwick::filelist
