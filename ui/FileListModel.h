#pragma once

// The file list as a Qt table model, and the list's observer.
//
// The list tells of its changes from the thread that made them. Changes made on the
// user-interface thread are shown at once; those of a worker are collected in one pending
// record and handed to the user-interface thread at most every BatchInterval milliseconds, in
// the order made: appended rows as one insertion, changed rows merged into one dataChanged.
// Changes made on the user-interface thread inside an update scope of the list are held until
// the outermost scope closes and shown as one (TNotifyBatch); a worker's scope changes nothing,
// as its changes are batched anyway.
// The row count grows only on the user-interface thread, inside beginInsertRows/endInsertRows.
// data() reads the list's current values, so a row shows its latest texts even before its
// change reaches the model.

#include "filelist/FileListObserver.h"
#include "filelist/NotifyBatch.h"
#include "text/Text.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <cstdint>
#include <mutex>

class QTimer;
class TFileList;

// A size as the Size column shows it: decimal with "," between groups of three digits.
TText SizeText(std::uint64_t size);

class TFileListModel : public QAbstractTableModel, public IFileListObserver {
    Q_OBJECT
public:
    static constexpr int BatchInterval = 30; // ms

    // Becomes the list's observer; the owner detaches it (SetObserver(nullptr)) while no worker
    // runs, before it is destroyed.
    explicit TFileListModel(TFileList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Hands every change collected so far to the views now. User-interface thread.
    void Flush();

    // True while rows are being inserted, removed or reset: selection signals raised meanwhile
    // by the selection model are its own bookkeeping, not the user's.
    bool Restructuring() const { return restructuring_ > 0; }

    // IFileListObserver, from any thread.
    void RowsAppended(int first, int count) override;
    void RowsChanged(int first, int last) override;
    void SelectionChanged(int first, int last) override;
    void RowsRemoved(int first, int count) override;
    void ListReset() override;
    void FileCountChanged(int count) override;
    void BatchBegun() override;
    void BatchEnded(int count) override;

signals:
    // The Selected flags of rows first..last may have changed; the rows exist in the model.
    void SelectionFlagsChanged(int first, int last);
    // Rows were reset: every row's selection is to be read again.
    void SelectionReset();
    // The list now holds count entries.
    void FileCountShown(int count);

private:
    struct TPending {
        bool Reset = false;
        int Rows = -1; // the row count that appends (or a reset) reached
        int ChangedFirst = -1, ChangedLast = -1;
        int SelectionFirst = -1, SelectionLast = -1;
        int FileCount = -1;
    };

    bool OnOwnThread() const;
    // True when this call comes from the user-interface thread inside its batch.
    bool Holding() const { return batch_.Open() && OnOwnThread(); }
    // Merges a change into the pending record; shows it at once on the user-interface thread,
    // else makes sure one batch is on its way.
    template <class F> void Collect(F&& merge);
    void Apply(const TPending& pending);

    TFileList& list_;
    int rows_ = 0;
    int restructuring_ = 0;
    // During a removal, data() serves the rows as they stood before it (the list has already
    // removed them when it tells), so that begin/endRemoveRows see a consistent model.
    int removedFirst_ = -1, removedCount_ = 0;

    TNotifyBatch batch_; // the user-interface thread's, touched by it only

    std::mutex pendingMutex_;
    TPending pending_;
    bool scheduled_ = false;
    QTimer* batchTimer_ = nullptr;

    std::array<QIcon, 4> stateIcons_; // done, unchanged, failed, none
};
