#pragma once

// What the insert commands put into a text field: the six markers of the pattern language and
// the ten parameter keys, read from the pattern engine at each insertion.

#include "engine/Params.h"
#include "text/Text.h"

#include <functional>
#include <vector>

namespace morwick::engine {
class SearchEngine;
} // namespace morwick::engine

namespace morwick::ui {

enum class Marker : int {
    LetterJoker = 0,
    TextJoker = 1,
    DigitJoker = 2,
    NumberJoker = 3,
    VariableStart = 4,
    VariableEnd = 5,
};

struct InsertMarkers {
    Text letterJoker = U"?";
    Text textJoker = U"*";
    Text digitJoker = U"^";
    Text numberJoker = U"&";
    Text variableStart = U"{";
    Text variableEnd = U"}";
    std::vector<Text> parameterKeys = engine::standardParameterKeys();

    // The marker of entry number 0 to 5; empty text for any other number.
    Text marker(int number) const;
    // The key at index; empty text past the list's end.
    Text parameterKey(int index) const;
};

// The engine's current markers and keys.
InsertMarkers insertMarkersOf(const engine::SearchEngine& engine);

// Asked at each insertion, so that a changed engine marker is what the next insertion uses.
using InsertMarkerSource = std::function<InsertMarkers()>;

} // namespace morwick::ui
