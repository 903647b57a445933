#pragma once

// Keeps the hints of menu items and tool buttons out of the status line. Qt would show them as a
// passing message over its fields and, when a submenu swallows the clearing one, leave the last
// hint there in place of the current entry's path.

#include <QObject>

namespace morwick::ui {

class StatusTipFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace morwick::ui
