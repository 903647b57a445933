#include "ui/ListHeader.h"

#include "session/Session.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace morwick::ui {

ListHeader::ListHeader(QTableView* view, const session::Session& session, QObject* parent)
    : QObject(parent), m_view(view), m_viewport(view->viewport()), m_session(session) {
    QHeaderView* header = m_view->horizontalHeader();
    header->setSortIndicatorShown(true);
    // No arrow until the user sorts.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    m_viewport->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this, header](int column) {
        if (column != header->count() - 1) {
            fitLastColumn();
        }
    });
    connect(header, &QHeaderView::sectionClicked, this, &ListHeader::showSortOf);
    fitLastColumn();
}

void ListHeader::fitLastColumn() {
    QHeaderView* header = m_view->horizontalHeader();
    const int last = header->count() - 1;
    if (last < 0 || m_fitting) {
        return;
    }
    int others = 0;
    for (int column = 0; column < last; ++column) {
        others += header->isSectionHidden(column) ? 0 : header->sectionSize(column);
    }
    const int width = std::max(LastColumnMinimum, m_view->viewport()->width() - others);
    if (header->sectionSize(last) != width) {
        m_fitting = true;
        header->resizeSection(last, width);
        m_fitting = false;
    }
}

bool ListHeader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_viewport && event->type() == QEvent::Resize) {
        fitLastColumn();
    }
    return QObject::eventFilter(watched, event);
}

void ListHeader::showSortOf(int column) {
    if (column < 0 || column >= filelist::ListColumnCount || m_session.isRunning()) {
        return; // the list was not sorted
    }
    // The click took this column's direction and turned the next one round.
    const bool ascending =
        !m_session.sortDirections().nextAscending(static_cast<filelist::ListColumn>(column));
    m_view->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder
                                                                   : Qt::DescendingOrder);
}

} // namespace morwick::ui
