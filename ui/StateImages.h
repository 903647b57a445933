#pragma once

// The 15 x 15 state images at the start of the list's rows.

#include <QIcon>

// 0 done (green check), 1 nothing to change (blue dot), 2 failed or nothing found (red cross);
// every other value, the duplicate search's marker 3 and -1 among them, has no image.
// Each call loads the picture anew: a model keeps the three it paints with.
QIcon StateImage(int state);
