#include "ui/ListDropTarget.h"

#include "ui/PathAdder.h"
#include "ui/UriList.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>

namespace morwick::ui {

namespace {

bool hasLocalPaths(const QMimeData* data) {
    return data && !localPathsOf(*data).isEmpty();
}

} // namespace

ListDropTarget::ListDropTarget(QAbstractItemView* view, PathAdder& adder)
    : QObject(view), m_adder(adder) {
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
}

bool ListDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Taken while an operation runs too: the drop then says why nothing is added.
        if (hasLocalPaths(drag->mimeData())) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()) {
            drop->ignore();
            return true;
        }
        const QList<QByteArray> paths = localPathsOf(*drop->mimeData());
        if (paths.isEmpty()) {
            drop->ignore();
            return true;
        }
        // The file manager keeps its files: they are only listed.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        m_adder.addDropped(paths);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace morwick::ui
