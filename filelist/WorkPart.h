#pragma once

// The work part of a name: the part the NAME and EXT buttons choose, through which every
// change of a proposed name is made.

#include "text/Text.h"

enum class TWorkMode {
    Name,      // the name without its extension
    Extension, // the extension, without its dot
    Whole,     // the whole name
};

// A name split at its last dot. HasDot tells a name without extension ("README") from one
// with an empty extension ("notes."), so that writing a part back keeps the other intact.
struct TNameParts {
    TText NamePart;
    TText Extension;
    bool HasDot = false;
};

TNameParts SplitName(TTextView name);

TText WorkPart(TTextView name, TWorkMode mode);
// The same as a view into name, for a caller that reads a work part of every entry.
TTextView WorkPartView(TTextView name, TWorkMode mode);

// The name with its work part replaced by part. Writing back the unchanged work part gives
// the name unchanged: no dot is added to a name that had none unless an extension is written.
TText WithWorkPart(TTextView name, TWorkMode mode, TTextView part);
// The same in place, reusing the room name holds.
void ReplaceWorkPart(TText& name, TWorkMode mode, TTextView part);

// The two toggle buttons. At least one is always down; releasing the only pressed one
// presses the other. Starts in name mode.
enum class TWorkButton { Name, Ext };

class TWorkButtons {
public:
    bool NameDown() const { return nameDown_; }
    bool ExtDown() const { return extDown_; }
    TWorkMode Mode() const;
    // The clicked button toggles; then the rule above.
    void Click(TWorkButton button);

private:
    bool nameDown_ = true;
    bool extDown_ = false;
};
