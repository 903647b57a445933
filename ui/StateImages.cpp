#include "ui/StateImages.h"

#include "ui/MainActions.h"

#include <QPixmap>

QIcon StateImage(int state) {
    static constexpr const char* names[] = {"state-done", "state-same", "state-failed"};
    if (state >= 0 && state < 3) {
        return QIcon(IconPath(names[state]));
    }
    QPixmap clear(15, 15);
    clear.fill(Qt::transparent);
    return QIcon(clear);
}
