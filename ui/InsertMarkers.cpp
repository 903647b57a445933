#include "ui/InsertMarkers.h"

#include "engine/SearchEngine.h"

TText TInsertMarkers::Marker(int number) const {
    switch (static_cast<TMarker>(number)) {
    case TMarker::LetterJoker:
        return LetterJoker;
    case TMarker::TextJoker:
        return TextJoker;
    case TMarker::DigitJoker:
        return DigitJoker;
    case TMarker::NumberJoker:
        return NumberJoker;
    case TMarker::VariableStart:
        return VariableStart;
    case TMarker::VariableEnd:
        return VariableEnd;
    }
    return TText();
}

TText TInsertMarkers::ParameterKey(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= ParameterKeys.size())
        return TText();
    return ParameterKeys[static_cast<std::size_t>(index)];
}

TInsertMarkers InsertMarkersOf(const TZbSearchEngine& engine) {
    TInsertMarkers markers;
    markers.LetterJoker = engine.LetterJoker();
    markers.TextJoker = engine.TextJoker();
    markers.DigitJoker = engine.DigitJoker();
    markers.NumberJoker = engine.NumberJoker();
    markers.VariableStart = engine.VariableStart();
    markers.VariableEnd = engine.VariableEnd();
    markers.ParameterKeys = engine.ParameterKeys();
    return markers;
}
