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
#include "ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::session;
using namespace morwick::ui;

namespace {

constexpr int TickMs = 1;

// Notes the first paint of the list's viewport once the model has rows.
class FirstRowsWatch : public QObject {
public:
    FirstRowsWatch(const QAbstractItemModel& model, const QElapsedTimer& clock)
        : m_model(model), m_clock(clock) {}
    qint64 firstRowsMs() const { return m_firstRowsMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_firstRowsMs < 0 && m_model.rowCount() > 0)
            m_firstRowsMs = m_clock.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QAbstractItemModel& m_model;
    const QElapsedTimer& m_clock;
    qint64 m_firstRowsMs = -1;
};

void print(const char* key, double value) {
    std::printf("bench: %s %.3f\n", key, value);
}

// Runs the event loop until done() holds, checking at every tick.
template <class F> void spinUntil(F&& done) {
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
    const Text folder = fromUtf8(argv[1]);

    auto form = std::make_unique<MainWindow>();
    form->resize(1000, 700);
    form->show();
    QApplication::processEvents();
    auto* view = form->findChild<QTableView*>(QStringLiteral("ListView"));
    if (!view) {
        std::fprintf(stderr, "bench_window: the list view is not there\n");
        return 1;
    }

    QElapsedTimer clock;
    FirstRowsWatch watch(form->listModel(), clock);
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
    form->session().add({AddWhat::FolderTree, {}, folder});
    spinUntil([&] {
        return !form->running() && form->listModel().rowCount() == form->list().count() &&
               watch.firstRowsMs() >= 0;
    });
    const qint64 endMs = clock.elapsed();
    ticks.stop();
    const int entries = form->listModel().rowCount();

    print("first_rows_ms", static_cast<double>(watch.firstRowsMs()));
    print("longest_block_ms", std::max<double>(0, longestGap / 1e6 - TickMs));
    print("end_ms", static_cast<double>(endMs));
    print("entries", entries);

    // A million entries in the window: the list emptied, then filled in one step.
    form->list().clear();
    QApplication::processEvents();
    made();
    const std::size_t before = heapInUse();
    fill(form->list());
    view->viewport()->update();
    spinUntil([&] { return form->listModel().rowCount() == form->list().count(); });
    QApplication::processEvents();
    const std::size_t after = heapInUse();
    const ListTextBytes bytes = listTextBytes(form->list());
    const int million = form->list().count();
    print("bytes_per_entry", (static_cast<double>(after - before) - bytes.texts) / million);
    std::fflush(stdout);

    // The list is torn down with the window; a million entries take a moment.
    form.reset();
    return entries > 0 && million == MillionEntryCount ? 0 : 1;
}
