#pragma once

// The file list as a Qt table model, and the list's observer.
//
// The list tells of its changes from the thread that made them. Changes made on the
// user-interface thread are shown at once; those of a worker are collected in one pending
// record and handed to the user-interface thread at most every batchInterval milliseconds, in
// the order made: appended rows as one insertion, changed rows merged into one dataChanged.
// Changes made on the user-interface thread inside an update scope of the list are held until
// the outermost scope closes and shown as one (NotifyBatch); a worker's scope changes nothing,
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
namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::ui {

// A size as the Size column shows it: decimal with "," between groups of three digits.
Text sizeText(std::uint64_t size);

class FileListModel : public QAbstractTableModel, public filelist::FileListObserver {
    Q_OBJECT
public:
    static constexpr int batchInterval = 30; // ms

    // Becomes the list's observer; the owner detaches it (setObserver(nullptr)) while no worker
    // runs, before it is destroyed.
    explicit FileListModel(filelist::FileList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Hands every change collected so far to the views now. User-interface thread.
    void flush();

    // True while rows are being inserted, removed or reset: selection signals raised meanwhile
    // by the selection model are its own bookkeeping, not the user's.
    bool restructuring() const { return m_restructuring > 0; }

    // FileListObserver, from any thread.
    void rowsAppended(int first, int count) override;
    void rowsChanged(int first, int last) override;
    void selectionChanged(int first, int last) override;
    void rowsRemoved(int first, int count) override;
    void listReset() override;
    void fileCountChanged(int count) override;
    void batchBegun() override;
    void batchEnded(int count) override;

signals:
    // The Selected flags of rows first..last may have changed; the rows exist in the model.
    void SelectionFlagsChanged(int first, int last);
    // Rows were reset: every row's selection is to be read again.
    void selectionReset();
    // The list now holds count entries.
    void fileCountShown(int count);

private:
    struct Pending {
        bool reset = false;
        int rows = -1; // the row count that appends (or a reset) reached
        int changedFirst = -1, changedLast = -1;
        int selectionFirst = -1, selectionLast = -1;
        int fileCount = -1;
    };

    bool onOwnThread() const;
    // True when this call comes from the user-interface thread inside its batch.
    bool holding() const { return m_batch.open() && onOwnThread(); }
    // Merges a change into the pending record; shows it at once on the user-interface thread,
    // else makes sure one batch is on its way.
    template <class F> void collect(F&& merge);
    void apply(const Pending& pending);

    filelist::FileList& m_list;
    int m_rows = 0;
    int m_restructuring = 0;
    // During a removal, data() serves the rows as they stood before it (the list has already
    // removed them when it tells), so that begin/endRemoveRows see a consistent model.
    int m_removedFirst = -1, m_removedCount = 0;

    filelist::NotifyBatch m_batch; // the user-interface thread's, touched by it only

    std::mutex m_pendingMutex;
    Pending m_pending;
    bool m_scheduled = false;
    QTimer* m_batchTimer = nullptr;

    std::array<QIcon, 4> m_stateIcons; // done, unchanged, failed, none
};

} // namespace morwick::ui
