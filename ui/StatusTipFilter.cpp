#include "ui/StatusTipFilter.h"

#include <QEvent>

namespace morwick::ui {

bool StatusTipFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace morwick::ui
