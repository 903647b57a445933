#include "ui/FileListModel.h"

#include "filelist/FileList.h"
#include "filelist/RowRange.h"
#include "text/TextTools.h"
#include "ui/QtText.h"
#include "ui/StateImages.h"

#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

constexpr const char* ColumnCaptions[ListColumnCount] = {"File name", "Original name", "Folder",
                                                         "Size", "Report"};

QString CellText(const FileEntry& e, TListColumn column) {
    switch (column) {
    case TListColumn::Name:
        return ToQString(e.Name);
    case TListColumn::OriginalName:
        return ToQString(e.OriginalName);
    case TListColumn::Folder:
        return ToQString(e.FolderText());
    case TListColumn::Size:
        return ToQString(SizeText(e.Size));
    case TListColumn::Report:
        return ToQString(e.Report);
    }
    return {};
}

} // namespace

TFileListModel::TFileListModel(TFileList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {
    for (int state = 0; state < 3; ++state) {
        stateIcons_[static_cast<std::size_t>(state)] = StateImage(state);
    }
    stateIcons_[3] = StateImage(-1);
    batchTimer_ = new QTimer(this);
    batchTimer_->setSingleShot(true);
    batchTimer_->setInterval(BatchInterval);
    connect(batchTimer_, &QTimer::timeout, this, &TFileListModel::Flush);
    rows_ = list_.Count();
    list_.SetObserver(this);
}

int TFileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TFileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ListColumnCount;
}

QVariant TFileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) {
        return {};
    }
    if (role != Qt::DisplayRole && !(role == Qt::DecorationRole && index.column() == 0)) {
        return {};
    }
    int row = index.row();
    if (removedCount_ > 0 && row >= removedFirst_) {
        if (row < removedFirst_ + removedCount_) {
            return {};
        }
        row -= removedCount_;
    }
    if (role == Qt::DecorationRole) {
        const auto state = static_cast<int>(list_.StateImage(row));
        return stateIcons_[static_cast<std::size_t>(state >= 0 && state < 3 ? state : 3)];
    }
    // A row the list no longer holds shows empty texts.
    QString text = QStringLiteral("");
    list_.ReadEntry(row, [&](const FileEntry& e) {
        text = CellText(e, static_cast<TListColumn>(index.column()));
    });
    return text;
}

TText SizeText(std::uint64_t size) {
    return FormatThousands(size, U',');
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ListColumnCount) {
        return {};
    }
    return QString::fromLatin1(ColumnCaptions[section]);
}

Qt::ItemFlags TFileListModel::flags(const QModelIndex& index) const {
    // Captions are never edited in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

bool TFileListModel::OnOwnThread() const {
    return QThread::currentThread() == thread();
}

template <class F> void TFileListModel::Collect(F&& merge) {
    if (OnOwnThread()) {
        // Whatever a worker left pending comes first, then this change, at once.
        TPending pending;
        {
            std::lock_guard lock(pendingMutex_);
            merge(pending_);
            pending = std::exchange(pending_, TPending{});
        }
        Apply(pending);
        return;
    }
    bool post = false;
    {
        std::lock_guard lock(pendingMutex_);
        merge(pending_);
        post = !std::exchange(scheduled_, true);
    }
    if (post) {
        // The timer belongs to this thread's twin: started over there, never from the worker.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!batchTimer_->isActive()) {
                    batchTimer_->start();
                }
            },
            Qt::QueuedConnection);
    }
}

void TFileListModel::Flush() {
    TPending pending;
    {
        std::lock_guard lock(pendingMutex_);
        pending = std::exchange(pending_, TPending{});
        scheduled_ = false;
    }
    Apply(pending);
}

void TFileListModel::Apply(const TPending& pending) {
    if (pending.Reset) {
        ++restructuring_;
        beginResetModel();
        rows_ = std::max(pending.Rows, 0);
        endResetModel();
        --restructuring_;
        emit SelectionReset();
    } else {
        if (pending.Rows > rows_) {
            ++restructuring_;
            beginInsertRows(QModelIndex(), rows_, pending.Rows - 1);
            rows_ = pending.Rows;
            endInsertRows();
            --restructuring_;
        }
        const int last = rows_ - 1;
        if (pending.ChangedFirst >= 0 && pending.ChangedFirst <= last) {
            emit dataChanged(index(pending.ChangedFirst, 0),
                             index(std::min(pending.ChangedLast, last), ListColumnCount - 1));
        }
        if (pending.SelectionFirst >= 0 && pending.SelectionFirst <= last) {
            emit SelectionFlagsChanged(pending.SelectionFirst,
                                       std::min(pending.SelectionLast, last));
        }
    }
    if (pending.FileCount >= 0) {
        emit FileCountShown(pending.FileCount);
    }
}

void TFileListModel::RowsAppended(int first, int count) {
    if (Holding()) {
        batch_.RowsAppended();
        return;
    }
    Collect([&](TPending& p) { p.Rows = std::max(p.Rows, first + count); });
}

void TFileListModel::RowsChanged(int first, int last) {
    if (Holding()) {
        batch_.RowsChanged(first, last);
        return;
    }
    Collect([&](TPending& p) { Widen(p.ChangedFirst, p.ChangedLast, first, last); });
}

void TFileListModel::SelectionChanged(int first, int last) {
    if (Holding()) {
        batch_.SelectionChanged(first, last);
        return;
    }
    Collect([&](TPending& p) { Widen(p.SelectionFirst, p.SelectionLast, first, last); });
}

void TFileListModel::RowsRemoved(int first, int count) {
    if (Holding()) {
        batch_.RowsRemoved();
        return;
    }
    if (!OnOwnThread()) {
        // Not done by any worker; should one do it, the rows are read afresh.
        ListReset();
        return;
    }
    Flush();
    const int last = std::min(first + count, rows_) - 1;
    if (first < 0 || last < first) {
        return;
    }
    ++restructuring_;
    removedFirst_ = first;
    removedCount_ = last - first + 1;
    beginRemoveRows(QModelIndex(), first, last);
    rows_ -= removedCount_;
    removedFirst_ = -1;
    removedCount_ = 0;
    endRemoveRows();
    --restructuring_;
}

void TFileListModel::ListReset() {
    if (Holding()) {
        batch_.ListReset();
        return;
    }
    const int count = list_.Count();
    Collect(
        [&](TPending& p) { p = TPending{.Reset = true, .Rows = count, .FileCount = p.FileCount}; });
}

void TFileListModel::FileCountChanged(int count) {
    if (Holding()) {
        batch_.FileCountChanged();
        return;
    }
    Collect([&](TPending& p) { p.FileCount = count; });
}

void TFileListModel::BatchBegun() {
    if (OnOwnThread())
        batch_.Begin();
}

void TFileListModel::BatchEnded(int count) {
    if (OnOwnThread() && batch_.End())
        batch_.Send(*this, count);
}
