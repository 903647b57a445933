#include "ui/StateImages.h"

#include "ui/MainActions.h"

QIcon StateImage(int state) {
    static constexpr const char* names[] = {"state-done", "state-same", "state-failed"};
    return state >= 0 && state < 3 ? QIcon(IconPath(names[state])) : QIcon();
}
