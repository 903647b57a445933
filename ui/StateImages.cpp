#include "ui/StateImages.h"

#include "ui/MainActions.h"

#include <QPixmap>

namespace morwick::ui {

QIcon stateImage(int state) {
    static constexpr const char* names[] = {"state-done", "state-same", "state-failed"};
    if (state >= 0 && state < 3) {
        return QIcon(iconPath(names[state]));
    }
    QPixmap clear(15, 15);
    clear.fill(Qt::transparent);
    return QIcon(clear);
}

} // namespace morwick::ui
