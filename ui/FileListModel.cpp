#include "ui/FileListModel.h"

#include "filelist/FileList.h"
#include "filelist/ReportDetail.h"
#include "filelist/RowRange.h"
#include "text/TextTools.h"
#include "ui/QtText.h"
#include "ui/StateImages.h"

#include <QThread>
#include <QTimer>
#include <algorithm>

namespace morwick::ui {

namespace {

constexpr const char* ColumnCaptions[filelist::ListColumnCount] = {"File name", "Original name",
                                                                   "Folder", "Size", "Report"};

QString cellText(const filelist::EntryView& e, filelist::ListColumn column) {
    switch (column) {
    case filelist::ListColumn::Name:
        return toQString(e.name);
    case filelist::ListColumn::OriginalName:
        return toQString(e.originalName);
    case filelist::ListColumn::Folder:
        return toQString(e.folderText());
    case filelist::ListColumn::Size:
        return toQString(sizeText(e.size));
    case filelist::ListColumn::Report:
        return toQString(e.report);
    }
    return {};
}

} // namespace

FileListModel::FileListModel(filelist::FileList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list) {
    for (int state = 0; state < 3; ++state) {
        m_stateIcons[static_cast<std::size_t>(state)] = stateImage(state);
    }
    m_stateIcons[3] = stateImage(-1);
    m_batchTimer = new QTimer(this);
    m_batchTimer->setSingleShot(true);
    m_batchTimer->setInterval(batchInterval);
    connect(m_batchTimer, &QTimer::timeout, this, &FileListModel::flush);
    m_rows = m_list.count();
    m_list.setObserver(this);
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : filelist::ListColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows) {
        return {};
    }
    const bool reasonTip =
        role == Qt::ToolTipRole && index.column() == static_cast<int>(filelist::ListColumn::Report);
    if (role != Qt::DisplayRole && !(role == Qt::DecorationRole && index.column() == 0) &&
        !reasonTip) {
        return {};
    }
    int row = index.row();
    if (m_removedCount > 0 && row >= m_removedFirst) {
        if (row < m_removedFirst + m_removedCount) {
            return {};
        }
        row -= m_removedCount;
    }
    if (reasonTip) {
        // The system's reason behind a failed rename ("Read-only file system").
        const int error = m_list.reportError(row);
        return error == 0 ? QVariant()
                          : QVariant(QString::fromStdString(filelist::detailText(error)));
    }
    if (role == Qt::DecorationRole) {
        const auto state = static_cast<int>(m_list.stateImage(row));
        return m_stateIcons[static_cast<std::size_t>(state >= 0 && state < 3 ? state : 3)];
    }
    // A row the list no longer holds shows empty texts.
    QString text = QStringLiteral("");
    m_list.readEntry(row, [&](const filelist::EntryView& e) {
        text = cellText(e, static_cast<filelist::ListColumn>(index.column()));
    });
    return text;
}

Text sizeText(std::uint64_t size) {
    return text::formatThousands(size, U',');
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= filelist::ListColumnCount) {
        return {};
    }
    return QString::fromLatin1(ColumnCaptions[section]);
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
    // Captions are never edited in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

bool FileListModel::onOwnThread() const {
    return QThread::currentThread() == thread();
}

template <class F> void FileListModel::collect(F&& merge) {
    if (onOwnThread()) {
        // Whatever a worker left pending comes first, then this change, at once.
        Pending pending;
        {
            std::lock_guard lock(m_pendingMutex);
            merge(m_pending);
            pending = std::exchange(m_pending, Pending{});
        }
        apply(pending);
        return;
    }
    bool post = false;
    {
        std::lock_guard lock(m_pendingMutex);
        merge(m_pending);
        post = !std::exchange(m_scheduled, true);
    }
    if (post) {
        // The timer belongs to this thread's twin: started over there, never from the worker.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_batchTimer->isActive()) {
                    m_batchTimer->start();
                }
            },
            Qt::QueuedConnection);
    }
}

void FileListModel::flush() {
    Pending pending;
    {
        std::lock_guard lock(m_pendingMutex);
        pending = std::exchange(m_pending, Pending{});
        m_scheduled = false;
    }
    apply(pending);
}

void FileListModel::apply(const Pending& pending) {
    if (pending.reset) {
        ++m_restructuring;
        beginResetModel();
        m_rows = std::max(pending.rows, 0);
        endResetModel();
        --m_restructuring;
        emit selectionReset();
    } else {
        if (pending.rows > m_rows) {
            ++m_restructuring;
            beginInsertRows(QModelIndex(), m_rows, pending.rows - 1);
            m_rows = pending.rows;
            endInsertRows();
            --m_restructuring;
        }
        const int last = m_rows - 1;
        if (pending.changedFirst >= 0 && pending.changedFirst <= last) {
            emit dataChanged(
                index(pending.changedFirst, 0),
                index(std::min(pending.changedLast, last), filelist::ListColumnCount - 1));
        }
        if (pending.selectionFirst >= 0 && pending.selectionFirst <= last) {
            emit SelectionFlagsChanged(pending.selectionFirst,
                                       std::min(pending.selectionLast, last));
        }
    }
    if (pending.fileCount >= 0) {
        emit fileCountShown(pending.fileCount);
    }
}

void FileListModel::rowsAppended(int first, int count) {
    if (holding()) {
        m_batch.rowsAppended();
        return;
    }
    collect([&](Pending& p) { p.rows = std::max(p.rows, first + count); });
}

void FileListModel::rowsChanged(int first, int last) {
    if (holding()) {
        m_batch.rowsChanged(first, last);
        return;
    }
    collect([&](Pending& p) { filelist::widen(p.changedFirst, p.changedLast, first, last); });
}

void FileListModel::selectionChanged(int first, int last) {
    if (holding()) {
        m_batch.selectionChanged(first, last);
        return;
    }
    collect([&](Pending& p) { filelist::widen(p.selectionFirst, p.selectionLast, first, last); });
}

void FileListModel::rowsRemoved(int first, int count) {
    if (holding()) {
        m_batch.rowsRemoved();
        return;
    }
    if (!onOwnThread()) {
        // Not done by any worker; should one do it, the rows are read afresh.
        listReset();
        return;
    }
    flush();
    const int last = std::min(first + count, m_rows) - 1;
    if (first < 0 || last < first) {
        return;
    }
    ++m_restructuring;
    m_removedFirst = first;
    m_removedCount = last - first + 1;
    beginRemoveRows(QModelIndex(), first, last);
    m_rows -= m_removedCount;
    m_removedFirst = -1;
    m_removedCount = 0;
    endRemoveRows();
    --m_restructuring;
}

void FileListModel::listReset() {
    if (holding()) {
        m_batch.listReset();
        return;
    }
    const int count = m_list.count();
    collect(
        [&](Pending& p) { p = Pending{.reset = true, .rows = count, .fileCount = p.fileCount}; });
}

void FileListModel::fileCountChanged(int count) {
    if (holding()) {
        m_batch.fileCountChanged();
        return;
    }
    collect([&](Pending& p) { p.fileCount = count; });
}

void FileListModel::batchBegun() {
    if (onOwnThread())
        m_batch.begin();
}

void FileListModel::batchEnded(int count) {
    if (onOwnThread() && m_batch.end())
        m_batch.send(*this, count);
}

} // namespace morwick::ui
