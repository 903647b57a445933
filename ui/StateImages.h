#pragma once

// The 15 x 15 state images at the start of the list's rows.

#include <QIcon>

namespace morwick::ui {

// 0 done (green check), 1 nothing to change (blue dot), 2 failed or nothing found (red cross).
// Every other value, the duplicate search's marker 3 and -1 among them, shows no image: a
// clear square, which keeps the names of all rows in line.
// Each call loads the picture anew: a model keeps the ones it paints with.
QIcon stateImage(int state);

} // namespace morwick::ui
