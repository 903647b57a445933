#pragma once

// The colours and fonts the windows share, and the palettes built from them.

#include <QColor>
#include <QFont>
#include <QRgb>

class QMenu;
class QWidget;

namespace WindowStyle {

// Selected list rows, the focused text field, the chosen toggle, menu selection.
constexpr QRgb Highlight = 0xFF82D2A0;
// Text fields and every other list row.
constexpr QRgb Field = 0xFFEBF3ED;
// Captions of the large buttons, the path in the status line.
constexpr QRgb Accent = 0xFF573878;

// Qt falls back on these when the Windows families are not installed. Safe to call again.
void InstallFontSubstitutes();

QFont WindowFont();      // "MS Sans Serif" 8
QFont MenuFont();        // "Tahoma" 8
QFont LargeButtonFont(); // "Arial Narrow" 12 bold
QFont EditorFont();      // "Courier New" 10 bold
QFont StatusFont();      // "Lucida Console" 8

// The window's palette: the highlight for selections in every state, black text on it.
void ApplyWindowPalette(QWidget* window);
// Popups do not inherit the window's palette and font; menus get both here.
void StyleMenu(QMenu* menu);
// A large button: its font and the accent colour for its caption.
void StyleLargeButton(QWidget* button);
// Base colour of a text field, kept when the field is disabled or loses the focus.
void SetFieldColour(QWidget* field, QColor base);

} // namespace WindowStyle
