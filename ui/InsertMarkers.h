#pragma once

// What the insert commands put into a text field: the six markers of the pattern language and
// the ten parameter keys, read from the pattern engine at each insertion.

#include "engine/Params.h"
#include "text/Text.h"

#include <functional>
#include <vector>

class TZbSearchEngine;

enum class TMarker : int {
    LetterJoker = 0,
    TextJoker = 1,
    DigitJoker = 2,
    NumberJoker = 3,
    VariableStart = 4,
    VariableEnd = 5,
};

struct TInsertMarkers {
    TText LetterJoker = U"?";
    TText TextJoker = U"*";
    TText DigitJoker = U"^";
    TText NumberJoker = U"&";
    TText VariableStart = U"{";
    TText VariableEnd = U"}";
    std::vector<TText> ParameterKeys = StandardParameterKeys();

    // The marker of entry number 0 to 5; empty text for any other number.
    TText Marker(int number) const;
    // The key at index; empty text past the list's end.
    TText ParameterKey(int index) const;
};

// The engine's current markers and keys.
TInsertMarkers InsertMarkersOf(const TZbSearchEngine& engine);

// Asked at each insertion, so that a changed engine marker is what the next insertion uses.
using TInsertMarkerSource = std::function<TInsertMarkers()>;
