#include "ui/InsertMarkers.h"

#include "engine/SearchEngine.h"

namespace morwick::ui {

Text InsertMarkers::marker(int number) const {
    switch (static_cast<Marker>(number)) {
    case Marker::LetterJoker:
        return letterJoker;
    case Marker::TextJoker:
        return textJoker;
    case Marker::DigitJoker:
        return digitJoker;
    case Marker::NumberJoker:
        return numberJoker;
    case Marker::VariableStart:
        return variableStart;
    case Marker::VariableEnd:
        return variableEnd;
    }
    return Text();
}

Text InsertMarkers::parameterKey(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= parameterKeys.size())
        return Text();
    return parameterKeys[static_cast<std::size_t>(index)];
}

InsertMarkers insertMarkersOf(const engine::SearchEngine& engine) {
    InsertMarkers markers;
    markers.letterJoker = engine.letterJoker();
    markers.textJoker = engine.textJoker();
    markers.digitJoker = engine.digitJoker();
    markers.numberJoker = engine.numberJoker();
    markers.variableStart = engine.variableStart();
    markers.variableEnd = engine.variableEnd();
    markers.parameterKeys = engine.parameterKeys();
    return markers;
}

} // namespace morwick::ui
