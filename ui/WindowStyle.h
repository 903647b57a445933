#pragma once

// The colours and fonts the windows share, and the palettes built from them.

#include <QColor>
#include <QFont>
#include <QRgb>

class QMenu;
class QWidget;

namespace morwick::ui {

namespace style {

// Selected list rows, the focused text field, the chosen toggle, menu selection.
constexpr QRgb Highlight = 0xFF82D2A0;
// Text fields and every other list row.
constexpr QRgb field = 0xFFEBF3ED;
// Captions of the large buttons, the path in the status line.
constexpr QRgb Accent = 0xFF573878;

// Qt falls back on these when the Windows families are not installed. Safe to call again.
void installFontSubstitutes();

QFont windowFont();      // "MS Sans Serif" 8
QFont menuFont();        // "Tahoma" 8
QFont largeButtonFont(); // "Arial Narrow" 12 bold
QFont editorFont();      // "Courier New" 10 bold
QFont statusFont();      // "Lucida Console" 8

// The window's palette: the highlight for selections in every state, black text on it.
void applyWindowPalette(QWidget* window);
// Popups do not inherit the window's palette and font; menus get both here.
void styleMenu(QMenu* menu);
// A large button: its font and the accent colour for its caption.
void styleLargeButton(QWidget* button);
// Base colour of a text field, kept when the field is disabled or loses the focus.
void setFieldColour(QWidget* field, QColor base);

} // namespace style

} // namespace morwick::ui
