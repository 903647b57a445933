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
#include <memory>
#include <thread>

namespace {

TText NumberedPath(int i) {
    return FromAscii("/nowhere/f" + std::to_string(i) + ".txt");
}

void AddNumbered(TFileList& list, int from, int to) {
    for (int i = from; i < to; ++i) {
        list.AddEntry(NumberedPath(i), 0, static_cast<std::uint64_t>(i));
    }
}

} // namespace

class TFileListModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TFileList> list;
    std::unique_ptr<TFileListModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;

    QString Cell(int row, int column) const {
        return model->data(model->index(row, column)).toString();
    }

private slots:
    void init() {
        list = std::make_unique<TFileList>();
        model = std::make_unique<TFileListModel>(*list);
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void cleanup() {
        tester.reset();
        list->SetObserver(nullptr);
        model.reset();
        list.reset();
    }

    void columnsAndTexts();
    void sizesGroupDigitsByThree();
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

void TFileListModelTest::columnsAndTexts() {
    QCOMPARE(model->columnCount(), 5);
    const QStringList captions = {"File name", "Original name", "Folder", "Size", "Report"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(model->headerData(i, Qt::Horizontal).toString(), captions[i]);
    }
    list->AddEntry(U"/music/song.mp3", 0, 1234567);
    list->SetName(0, U"Song.mp3");
    list->SetReport(0, U"Changed name", TStateImage::Done);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(Cell(0, 0), QStringLiteral("Song.mp3"));
    QCOMPARE(Cell(0, 1), QStringLiteral("song.mp3"));
    QCOMPARE(Cell(0, 2), QStringLiteral("/music/"));
    QCOMPARE(Cell(0, 3), QStringLiteral("1,234,567"));
    QCOMPARE(Cell(0, 4), QStringLiteral("Changed name"));
    // The state image at the start of the row only.
    QVERIFY(!model->data(model->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!model->data(model->index(0, 1), Qt::DecorationRole).isValid());
    // Never edited in place.
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsSelectable);
}

void TFileListModelTest::sizesGroupDigitsByThree() {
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
        const int row = list->Count();
        list->AddEntry(NumberedPath(row), -1, c.size);
        QCOMPARE(Cell(row, 3), QString::fromLatin1(c.text));
        QCOMPARE(ToQString(SizeText(c.size)), QString::fromLatin1(c.text));
    }
}

void TFileListModelTest::changesOnThisThreadShowAtOnce() {
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    AddNumbered(*list, 0, 3);
    QCOMPARE(model->rowCount(), 3);
    list->SetReport(1, U"Reverted", TStateImage::Done);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(Cell(1, 4), QStringLiteral("Reverted"));
}

void TFileListModelTest::workerAppendsArriveAsOneInsertion() {
    AddNumbered(*list, 0, 2);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    std::thread worker([&] { AddNumbered(*list, 2, 502); });
    worker.join();
    // Nothing reaches the model on the worker's thread.
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(inserted.count(), 0);
    QTRY_COMPARE(model->rowCount(), 502);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(inserted.first().at(2).toInt(), 501);
    QCOMPARE(Cell(501, 0), QStringLiteral("f501.txt"));
}

void TFileListModelTest::workerChangesMergeIntoOneDataChanged() {
    AddNumbered(*list, 0, 100);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    std::thread worker([&] {
        for (int i : {40, 10, 70, 25}) {
            list->SetReport(i, U"1 replace(s) made", TStateImage::Done);
        }
    });
    worker.join();
    QCOMPARE(changed.count(), 0);
    model->Flush();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 10);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 70);
    QCOMPARE(changed.first().at(1).toModelIndex().column(), 4);
    model->Flush();
    QCOMPARE(changed.count(), 1);
}

void TFileListModelTest::fileCountFollowsTheLatest() {
    QSignalSpy counts(model.get(), &TFileListModel::FileCountShown);
    std::thread worker([&] { AddNumbered(*list, 0, 50); });
    worker.join();
    QTRY_COMPARE(counts.count(), 1);
    QCOMPARE(counts.first().at(0).toInt(), 50);
}

void TFileListModelTest::removalsAndResetsKeepTheModelConsistent() {
    // The tester checks every step; the texts after each are checked here.
    AddNumbered(*list, 0, 6);
    list->DeleteEntry(0);
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(Cell(0, 0), QStringLiteral("f1.txt"));
    list->DeleteEntry(4);
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(Cell(3, 0), QStringLiteral("f4.txt"));
    list->DeleteEntries({2, 0});
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(Cell(0, 0), QStringLiteral("f2.txt"));
    list->Sort(TListColumn::Size, false);
    QCOMPARE(Cell(0, 0), QStringLiteral("f4.txt"));
    // Undo puts removed rows back in the middle.
    TZbUndo undo;
    ClearFileList(*list, undo);
    QCOMPARE(model->rowCount(), 0);
    undo.Undo();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(Cell(1, 0), QStringLiteral("f2.txt"));
    // A worker's appends then a removal here: both in their order.
    std::thread worker([&] { AddNumbered(*list, 10, 13); });
    worker.join();
    list->DeleteEntry(0);
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(Cell(0, 0), QStringLiteral("f2.txt"));
    QCOMPARE(Cell(3, 0), QStringLiteral("f12.txt"));
}

void TFileListModelTest::selectionFromTheViewSetsTheFlags() {
    QTableView view;
    view.setModel(model.get());
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    TSelectionMirror mirror(*list, *model, *view.selectionModel());
    QSignalSpy changed(&mirror, &TSelectionMirror::Changed);
    AddNumbered(*list, 0, 10);
    QItemSelectionModel& selection = *view.selectionModel();
    selection.select(model->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.select(QItemSelection(model->index(5, 0), model->index(7, 4)),
                     QItemSelectionModel::Select);
    QCOMPARE(list->SelectedIndexes(), (std::vector<int>{2, 5, 6, 7}));
    selection.select(model->index(6, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    QCOMPARE(list->SelectedIndexes(), (std::vector<int>{2, 5, 7}));
    selection.select(model->index(9, 0),
                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(list->SelectedIndexes(), (std::vector<int>{9}));
    QCOMPARE(changed.count(), 4);
}

void TFileListModelTest::selectionFromTheListShowsInTheView() {
    QTableView view;
    view.setModel(model.get());
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    TSelectionMirror mirror(*list, *model, *view.selectionModel());
    AddNumbered(*list, 0, 400);
    const auto viewRows = [&] {
        std::vector<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    list->SetSelected(3, true);
    QCOMPARE(viewRows(), (std::vector<int>{3}));
    // The keyboard focus joins the selection.
    QCOMPARE(view.selectionModel()->currentIndex().row(), 3);
    // Few rows read one by one, many in one pass: both give the same runs.
    list->SetSelectedRange(10, 12, true);
    list->SetSelectedRange(300, 301, true);
    QCOMPARE(viewRows(), (std::vector<int>{3, 10, 11, 12, 300, 301}));
    InvertSelection(*list);
    QCOMPARE(static_cast<int>(viewRows().size()), 394);
    QVERIFY(!view.selectionModel()->isRowSelected(301, {}));
    QVERIFY(view.selectionModel()->isRowSelected(302, {}));
    list->ClearSelection();
    QVERIFY(viewRows().empty());
    // A worker's change of selection arrives with its batch.
    std::thread worker([&] { list->SetSelected(7, true); });
    worker.join();
    QVERIFY(viewRows().empty());
    model->Flush();
    QCOMPARE(viewRows(), (std::vector<int>{7}));
}

void TFileListModelTest::removalSelectsTheFollowerInBothPlaces() {
    QTableView view;
    view.setModel(model.get());
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    TSelectionMirror mirror(*list, *model, *view.selectionModel());
    AddNumbered(*list, 0, 5);
    list->SetSelected(1, true);
    list->SetSelected(3, true);
    TZbUndo undo;
    DeleteListItems(*list, undo);
    // [f0, f2, f4] with f2 and f4 selected, in the flags and in the view.
    QCOMPARE(list->SelectedIndexes(), (std::vector<int>{1, 2}));
    QVERIFY(!view.selectionModel()->isRowSelected(0, {}));
    QVERIFY(view.selectionModel()->isRowSelected(1, {}));
    QVERIFY(view.selectionModel()->isRowSelected(2, {}));
    undo.Undo();
    QCOMPARE(model->rowCount(), 5);
    QVERIFY(list->SelectedIndexes().empty());
    QVERIFY(!view.selectionModel()->hasSelection());
}

void TFileListModelTest::aLongListSelectsInFewRanges() {
    QTableView view;
    view.setModel(model.get());
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    TSelectionMirror mirror(*list, *model, *view.selectionModel());
    tester.reset(); // it would compare every row of each change
    {
        TFileList::TUpdateScope scope(*list);
        AddNumbered(*list, 0, 100000);
    }
    QCOMPARE(model->rowCount(), 100000);
    list->SelectAll();
    QCOMPARE(view.selectionModel()->selection().size(), 1);
    // A click on one row leaves that row alone selected, in both places.
    view.selectionModel()->select(model->index(50000, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(list->SelectedCount(), 1);
    QCOMPARE(list->CurrentIndex(), 50000);
    InvertSelection(*list);
    QCOMPARE(view.selectionModel()->selection().size(), 2);
    QCOMPARE(list->SelectedCount(), 99999);
}

void TFileListModelTest::anUpdateScopeShowsOnceWhenItCloses() {
    AddNumbered(*list, 0, 10);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy selection(model.get(), &TFileListModel::SelectionFlagsChanged);
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy counts(model.get(), &TFileListModel::FileCountShown);
    {
        TFileList::TUpdateScope scope(*list);
        list->SetReport(7, U"x");
        {
            TFileList::TUpdateScope nested(*list);
            list->SetName(2, U"y");
            list->SetSelected(5, true);
        }
        QCOMPARE(changed.count() + selection.count(), 0);
        list->SetSelected(3, true);
        list->SetStateImage(4, TStateImage::Failed);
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
        TFileList::TUpdateScope scope(*list);
        list->SetReport(1, U"x");
        list->DeleteEntry(0);
        list->DeleteEntry(0);
        list->AddEntry(U"/f/new", -1, 0);
        QCOMPARE(model->rowCount(), 10);
    }
    // Rows came and went: one reset and the count, nothing row by row.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(removed.count() + inserted.count() + changed.count() + selection.count(), 0);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.first().at(0).toInt(), 9);
    QCOMPARE(model->rowCount(), 9);
    QCOMPARE(Cell(8, 0), QStringLiteral("new"));
}

void TFileListModelTest::changesFromAnotherThreadPassAnOpenScope() {
    AddNumbered(*list, 0, 3);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    {
        TFileList::TUpdateScope scope(*list);
        list->SetReport(0, U"mine");
        std::thread worker([&] { list->SetReport(2, U"from the worker"); });
        worker.join();
        // The worker's change goes its usual way, with its batch; this thread's waits.
        model->Flush();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
    }
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.last().at(1).toModelIndex().row(), 0);
}

QTEST_MAIN(TFileListModelTest)
#include "FileListModelTest.moc"
