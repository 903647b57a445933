#pragma once

// Files and folders dragged from a file manager onto the file list: a text/uri-list with local
// paths is taken, and its paths go to the path adder as a drop. Watches the list's viewport, so
// that the view's own drag and drop (off: the rows cannot be moved) stays as it is.

#include <QObject>

class QAbstractItemView;

namespace morwick::ui {

class PathAdder;

class ListDropTarget : public QObject {
    Q_OBJECT
public:
    ListDropTarget(QAbstractItemView* view, PathAdder& adder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PathAdder& m_adder;
};

} // namespace morwick::ui
