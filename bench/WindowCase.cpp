// The window adding a tree, offscreen, and holding a million entries:
//
//   QT_QPA_PLATFORM=offscreen bench_window FOLDER
//
// The main window is shown and "Add folder tree..." is started on FOLDER as its command does.
// A precise 1 ms timer on the user-interface thread measures the longest gap between two of its
// ticks during the run: the longest time that thread was kept from its events. Prints, for
// bench_measure:
//
//   first_rows_ms     from the start to the first paint of the list with rows in it
//   longest_block_ms  the longest gap between two ticks, less the tick's interval
//   end_ms            from the start until the run has ended and every row is in the view
//   entries           rows shown at the end
//   bytes_per_entry   with a million entries in the window's list: heap bytes per entry, less
//                     the characters of its texts (list, model and view together)

#include "MillionEntries.h"
#include "ui/FileListModel.h"
#include "ui/MainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int TickMs = 1;

// Notes the first paint of the list's viewport once the model has rows.
class TFirstRowsWatch : public QObject {
public:
    TFirstRowsWatch(const QAbstractItemModel& model, const QElapsedTimer& clock)
        : model_(model), clock_(clock) {}
    qint64 FirstRowsMs() const { return firstRowsMs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && firstRowsMs_ < 0 && model_.rowCount() > 0)
            firstRowsMs_ = clock_.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QAbstractItemModel& model_;
    const QElapsedTimer& clock_;
    qint64 firstRowsMs_ = -1;
};

void Print(const char* key, double value) {
    std::printf("bench: %s %.3f\n", key, value);
}

// Runs the event loop until done() holds, checking at every tick.
template <class F> void SpinUntil(F&& done) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    check.start(TickMs);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_window FOLDER\n");
        return 2;
    }
    const TText folder = FromUtf8(argv[1]);

    auto form = std::make_unique<TMainForm>();
    form->resize(1000, 700);
    form->show();
    QApplication::processEvents();
    auto* view = form->findChild<QTableView*>(QStringLiteral("ListView"));
    if (!view) {
        std::fprintf(stderr, "bench_window: the list view is not there\n");
        return 1;
    }

    QElapsedTimer clock;
    TFirstRowsWatch watch(form->ListModel(), clock);
    view->viewport()->installEventFilter(&watch);

    qint64 lastTick = -1;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0)
            longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });

    clock.start();
    ticks.start(TickMs);
    form->Session().Add({TAddWhat::FolderTree, {}, folder});
    SpinUntil([&] {
        return !form->Running() && form->ListModel().rowCount() == form->List().Count() &&
               watch.FirstRowsMs() >= 0;
    });
    const qint64 endMs = clock.elapsed();
    ticks.stop();
    const int entries = form->ListModel().rowCount();

    Print("first_rows_ms", static_cast<double>(watch.FirstRowsMs()));
    Print("longest_block_ms", std::max<double>(0, longestGap / 1e6 - TickMs));
    Print("end_ms", static_cast<double>(endMs));
    Print("entries", entries);

    // A million entries in the window: the list emptied, then filled in one step.
    form->List().Clear();
    QApplication::processEvents();
    Made();
    const std::size_t before = HeapInUse();
    Fill(form->List());
    view->viewport()->update();
    SpinUntil([&] { return form->ListModel().rowCount() == form->List().Count(); });
    QApplication::processEvents();
    const std::size_t after = HeapInUse();
    const TListTextBytes bytes = ListTextBytes(form->List());
    const int million = form->List().Count();
    Print("bytes_per_entry", (static_cast<double>(after - before) - bytes.Texts) / million);
    std::fflush(stdout);

    // The list is torn down with the window; a million entries take a moment.
    form.reset();
    return entries > 0 && million == MillionEntryCount ? 0 : 1;
}
