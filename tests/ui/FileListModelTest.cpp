// The list's table model and the selection mirror: changes from a worker arrive in one batch in
// the order made, changes on the window's thread at once, the model stays consistent for
// QAbstractItemModelTester through appends, changes, removals and resets, and the selection is
// the same in the view and in the entries' flags.

#include "ui/FileListModel.h"

#include "filelist/FileList.h"
#include "filelist/ListCommands.h"
#include "filelist/UndoHistory.h"
#include "ui/QtText.h"
#include "ui/SelectionMirror.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <cerrno>
#include <memory>
#include <thread>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::filelist;
using namespace morwick::ui;

namespace {

Text numberedPath(int i) {
    return fromAscii("/nowhere/f" + std::to_string(i) + ".txt");
}

void addNumbered(FileList& m_list, int from, int to) {
    for (int i = from; i < to; ++i) {
        m_list.addEntry(numberedPath(i), 0, static_cast<std::uint64_t>(i));
    }
}

} // namespace

class FileListModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FileList> m_list;
    std::unique_ptr<FileListModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    QString cell(int row, int column) const {
        return m_model->data(m_model->index(row, column)).toString();
    }

private slots:
    void init() {
        m_list = std::make_unique<FileList>();
        m_model = std::make_unique<FileListModel>(*m_list);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void cleanup() {
        m_tester.reset();
        m_list->setObserver(nullptr);
        m_model.reset();
        m_list.reset();
    }

    void columnsAndTexts();
    void sizesGroupDigitsByThree();
    void theReportCellTellsTheSystemsReason();
    void changesOnThisThreadShowAtOnce();
    void workerAppendsArriveAsOneInsertion();
    void workerChangesMergeIntoOneDataChanged();
    void fileCountFollowsTheLatest();
    void removalsAndResetsKeepTheModelConsistent();
    void selectionFromTheViewSetsTheFlags();
    void selectionFromTheListShowsInTheView();
    void removalSelectsTheFollowerInBothPlaces();
    void aLongListSelectsInFewRanges();
    void anUpdateScopeShowsOnceWhenItCloses();
    void changesFromAnotherThreadPassAnOpenScope();
};

void FileListModelTest::columnsAndTexts() {
    QCOMPARE(m_model->columnCount(), 5);
    const QStringList captions = {"File name", "Original name", "Folder", "Size", "Report"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(m_model->headerData(i, Qt::Horizontal).toString(), captions[i]);
    }
    m_list->addEntry(U"/music/song.mp3", 0, 1234567);
    m_list->setName(0, U"Song.mp3");
    m_list->setReport(0, U"Changed name", StateImage::Done);
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(cell(0, 0), QStringLiteral("Song.mp3"));
    QCOMPARE(cell(0, 1), QStringLiteral("song.mp3"));
    QCOMPARE(cell(0, 2), QStringLiteral("/music/"));
    QCOMPARE(cell(0, 3), QStringLiteral("1,234,567"));
    QCOMPARE(cell(0, 4), QStringLiteral("Changed name"));
    // The state image at the start of the row only.
    QVERIFY(!m_model->data(m_model->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!m_model->data(m_model->index(0, 1), Qt::DecorationRole).isValid());
    // Never edited in place.
    QVERIFY(!(m_model->flags(m_model->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(m_model->flags(m_model->index(0, 0)) & Qt::ItemIsSelectable);
}

// The reason is the report cell's tool tip while the report it came with stands.
void FileListModelTest::theReportCellTellsTheSystemsReason() {
    m_list->addEntry(U"/music/song.mp3", 0, 1);
    m_list->addEntry(U"/music/tune.mp3", 0, 1);
    EntryOutcome failedRename(U"Error while renaming", StateImage::Failed);
    failedRename.error = EROFS;
    m_list->writeOutcome(0, failedRename);
    const auto tip = [this](int row, int column) {
        return m_model->data(m_model->index(row, column), Qt::ToolTipRole);
    };
    QCOMPARE(tip(0, 4).toString(), QStringLiteral("Read-only file system"));
    QVERIFY(!tip(0, 0).isValid()); // the other cells of the row have none
    QVERIFY(!tip(1, 4).isValid());
    m_list->setReport(0, U"Changed name", StateImage::Done);
    QVERIFY(!tip(0, 4).isValid());
}

void FileListModelTest::sizesGroupDigitsByThree() {
    const struct {
        std::uint64_t size;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {4294967296ULL, "4,294,967,296"},
        {5368709120ULL, "5,368,709,120"},
        {18446744073709551615ULL, "18,446,744,073,709,551,615"},
    };
    for (const auto& c : cases) {
        const int row = m_list->count();
        m_list->addEntry(numberedPath(row), -1, c.size);
        QCOMPARE(cell(row, 3), QString::fromLatin1(c.text));
        QCOMPARE(toQString(sizeText(c.size)), QString::fromLatin1(c.text));
    }
}

void FileListModelTest::changesOnThisThreadShowAtOnce() {
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    addNumbered(*m_list, 0, 3);
    QCOMPARE(m_model->rowCount(), 3);
    m_list->setReport(1, U"Reverted", StateImage::Done);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(cell(1, 4), QStringLiteral("Reverted"));
}

void FileListModelTest::workerAppendsArriveAsOneInsertion() {
    addNumbered(*m_list, 0, 2);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    std::thread worker([&] { addNumbered(*m_list, 2, 502); });
    worker.join();
    // Nothing reaches the model on the worker's thread.
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(inserted.count(), 0);
    QTRY_COMPARE(m_model->rowCount(), 502);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(inserted.first().at(2).toInt(), 501);
    QCOMPARE(cell(501, 0), QStringLiteral("f501.txt"));
}

void FileListModelTest::workerChangesMergeIntoOneDataChanged() {
    addNumbered(*m_list, 0, 100);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    std::thread worker([&] {
        for (int i : {40, 10, 70, 25}) {
            m_list->setReport(i, U"1 replace(s) made", StateImage::Done);
        }
    });
    worker.join();
    QCOMPARE(changed.count(), 0);
    m_model->flush();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 10);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 70);
    QCOMPARE(changed.first().at(1).toModelIndex().column(), 4);
    m_model->flush();
    QCOMPARE(changed.count(), 1);
}

void FileListModelTest::fileCountFollowsTheLatest() {
    QSignalSpy counts(m_model.get(), &FileListModel::fileCountShown);
    std::thread worker([&] { addNumbered(*m_list, 0, 50); });
    worker.join();
    QTRY_COMPARE(counts.count(), 1);
    QCOMPARE(counts.first().at(0).toInt(), 50);
}

void FileListModelTest::removalsAndResetsKeepTheModelConsistent() {
    // The tester checks every step; the texts after each are checked here.
    addNumbered(*m_list, 0, 6);
    m_list->deleteEntry(0);
    QCOMPARE(m_model->rowCount(), 5);
    QCOMPARE(cell(0, 0), QStringLiteral("f1.txt"));
    m_list->deleteEntry(4);
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(cell(3, 0), QStringLiteral("f4.txt"));
    m_list->deleteEntries({2, 0});
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(cell(0, 0), QStringLiteral("f2.txt"));
    m_list->sort(ListColumn::Size, false);
    QCOMPARE(cell(0, 0), QStringLiteral("f4.txt"));
    // Undo puts removed rows back in the middle.
    UndoHistory theUndo;
    clearFileList(*m_list, theUndo);
    QCOMPARE(m_model->rowCount(), 0);
    theUndo.undo();
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(cell(1, 0), QStringLiteral("f2.txt"));
    // A worker's appends then a removal here: both in their order.
    std::thread worker([&] { addNumbered(*m_list, 10, 13); });
    worker.join();
    m_list->deleteEntry(0);
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(cell(0, 0), QStringLiteral("f2.txt"));
    QCOMPARE(cell(3, 0), QStringLiteral("f12.txt"));
}

void FileListModelTest::selectionFromTheViewSetsTheFlags() {
    QTableView view;
    view.setModel(m_model.get());
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    SelectionMirror mirror(*m_list, *m_model, *view.selectionModel());
    QSignalSpy changed(&mirror, &SelectionMirror::changed);
    addNumbered(*m_list, 0, 10);
    QItemSelectionModel& selection = *view.selectionModel();
    selection.select(m_model->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.select(QItemSelection(m_model->index(5, 0), m_model->index(7, 4)),
                     QItemSelectionModel::Select);
    QCOMPARE(m_list->selectedIndexes(), (std::vector<int>{2, 5, 6, 7}));
    selection.select(m_model->index(6, 0),
                     QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    QCOMPARE(m_list->selectedIndexes(), (std::vector<int>{2, 5, 7}));
    selection.select(m_model->index(9, 0),
                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(m_list->selectedIndexes(), (std::vector<int>{9}));
    QCOMPARE(changed.count(), 4);
}

void FileListModelTest::selectionFromTheListShowsInTheView() {
    QTableView view;
    view.setModel(m_model.get());
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    SelectionMirror mirror(*m_list, *m_model, *view.selectionModel());
    addNumbered(*m_list, 0, 400);
    const auto viewRows = [&] {
        std::vector<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    m_list->setSelected(3, true);
    QCOMPARE(viewRows(), (std::vector<int>{3}));
    // The keyboard focus joins the selection.
    QCOMPARE(view.selectionModel()->currentIndex().row(), 3);
    // Few rows read one by one, many in one pass: both give the same runs.
    m_list->setSelectedRange(10, 12, true);
    m_list->setSelectedRange(300, 301, true);
    QCOMPARE(viewRows(), (std::vector<int>{3, 10, 11, 12, 300, 301}));
    invertSelection(*m_list);
    QCOMPARE(static_cast<int>(viewRows().size()), 394);
    QVERIFY(!view.selectionModel()->isRowSelected(301, {}));
    QVERIFY(view.selectionModel()->isRowSelected(302, {}));
    m_list->clearSelection();
    QVERIFY(viewRows().empty());
    // A worker's change of selection arrives with its batch.
    std::thread worker([&] { m_list->setSelected(7, true); });
    worker.join();
    QVERIFY(viewRows().empty());
    m_model->flush();
    QCOMPARE(viewRows(), (std::vector<int>{7}));
}

void FileListModelTest::removalSelectsTheFollowerInBothPlaces() {
    QTableView view;
    view.setModel(m_model.get());
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    SelectionMirror mirror(*m_list, *m_model, *view.selectionModel());
    addNumbered(*m_list, 0, 5);
    m_list->setSelected(1, true);
    m_list->setSelected(3, true);
    UndoHistory undo;
    deleteListItems(*m_list, undo);
    // [f0, f2, f4] with f2 and f4 selected, in the flags and in the view.
    QCOMPARE(m_list->selectedIndexes(), (std::vector<int>{1, 2}));
    QVERIFY(!view.selectionModel()->isRowSelected(0, {}));
    QVERIFY(view.selectionModel()->isRowSelected(1, {}));
    QVERIFY(view.selectionModel()->isRowSelected(2, {}));
    undo.undo();
    QCOMPARE(m_model->rowCount(), 5);
    QVERIFY(m_list->selectedIndexes().empty());
    QVERIFY(!view.selectionModel()->hasSelection());
}

void FileListModelTest::aLongListSelectsInFewRanges() {
    QTableView view;
    view.setModel(m_model.get());
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    SelectionMirror mirror(*m_list, *m_model, *view.selectionModel());
    m_tester.reset(); // it would compare every row of each change
    {
        FileList::UpdateScope scope(*m_list);
        addNumbered(*m_list, 0, 100000);
    }
    QCOMPARE(m_model->rowCount(), 100000);
    m_list->selectAll();
    QCOMPARE(view.selectionModel()->selection().size(), 1);
    // A click on one row leaves that row alone selected, in both places.
    view.selectionModel()->select(m_model->index(50000, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(m_list->selectedCount(), 1);
    QCOMPARE(m_list->currentIndex(), 50000);
    invertSelection(*m_list);
    QCOMPARE(view.selectionModel()->selection().size(), 2);
    QCOMPARE(m_list->selectedCount(), 99999);
}

void FileListModelTest::anUpdateScopeShowsOnceWhenItCloses() {
    addNumbered(*m_list, 0, 10);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy selection(m_model.get(), &FileListModel::SelectionFlagsChanged);
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy counts(m_model.get(), &FileListModel::fileCountShown);
    {
        FileList::UpdateScope scope(*m_list);
        m_list->setReport(7, U"x");
        {
            FileList::UpdateScope nested(*m_list);
            m_list->setName(2, U"y");
            m_list->setSelected(5, true);
        }
        QCOMPARE(changed.count() + selection.count(), 0);
        m_list->setSelected(3, true);
        m_list->setStateImage(4, StateImage::Failed);
        QCOMPARE(changed.count() + selection.count(), 0);
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 7);
    QCOMPARE(changed.first().at(1).toModelIndex().column(), 4);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection.first().at(0).toInt(), 3);
    QCOMPARE(selection.first().at(1).toInt(), 5);
    QCOMPARE(resets.count() + counts.count(), 0);

    changed.clear();
    selection.clear();
    {
        FileList::UpdateScope scope(*m_list);
        m_list->setReport(1, U"x");
        m_list->deleteEntry(0);
        m_list->deleteEntry(0);
        m_list->addEntry(U"/f/new", -1, 0);
        QCOMPARE(m_model->rowCount(), 10);
    }
    // Rows came and went: one reset and the count, nothing row by row.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(removed.count() + inserted.count() + changed.count() + selection.count(), 0);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.first().at(0).toInt(), 9);
    QCOMPARE(m_model->rowCount(), 9);
    QCOMPARE(cell(8, 0), QStringLiteral("new"));
}

void FileListModelTest::changesFromAnotherThreadPassAnOpenScope() {
    addNumbered(*m_list, 0, 3);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    {
        FileList::UpdateScope scope(*m_list);
        m_list->setReport(0, U"mine");
        std::thread worker([&] { m_list->setReport(2, U"from the worker"); });
        worker.join();
        // The worker's change goes its usual way, with its batch; this thread's waits.
        m_model->flush();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
    }
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.last().at(1).toModelIndex().row(), 0);
}

QTEST_MAIN(FileListModelTest)
#include "FileListModelTest.moc"
