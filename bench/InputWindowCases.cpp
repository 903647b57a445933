// The texts a user types into the windows, at their worst shapes and growing lengths, offscreen
// (QT_QPA_PLATFORM=offscreen bench_input_window):
//
//   BM_FieldEditor/<shape>/N  the field editor shown with a text of N characters and accepted
//                             at once: the text into the editor and back out of it (LineEnds:
//                             all CR LF; LoneCrs: all CR; OneLine: "{*?[" again and again)
//   BM_HistoryAdd/N           the adding rule on a field holding ten entries of N characters
//                             that differ only in their last one, with a new text of N
//   BM_HistoryFile/N          those ten entries saved to a history file and loaded back
//
// Counters: chars (N).

#include "ui/FieldEditorWindow.h"
#include "ui/InputHistory.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace morwick;
using namespace morwick::ui;

namespace {

template <class F> void timed(benchmark::State& state, F&& work) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["chars"] = static_cast<double>(state.range(0));
}

QString repeated(const QString& unit, qsizetype n) {
    QString text;
    text.reserve(n);
    while (text.size() < n)
        text.append(unit.left(n - text.size()));
    return text;
}

void fieldEditorCase(benchmark::State& state, const char* unit) {
    FieldEditorWindow window;
    const QString original = repeated(QString::fromLatin1(unit), state.range(0));
    timed(state, [&] {
        QString text = original;
        // Accepted as soon as the editor runs its own event loop.
        QTimer::singleShot(0, &window, [&window] { window.onAccept(); });
        window.editFieldText(text, true, true);
        benchmark::DoNotOptimize(text.data());
    });
}

// Ten entries of n characters, "~{*?[" again and again, each ending in its own digit.
void fillField(QComboBox& field, qsizetype n) {
    const QString body = repeated(QStringLiteral("~{*?["), n - 1);
    for (int i = 0; i < HistoryLimit; ++i)
        field.addItem(body + QString::number(i));
}

void historyAddCase(benchmark::State& state) {
    const qsizetype n = state.range(0);
    const QString typed = repeated(QStringLiteral("~{*?["), n - 1) + QStringLiteral("x");
    timed(state, [&] {
        QComboBox field;
        setUpHistoryField(&field);
        fillField(field, n);
        field.setEditText(typed);
        addToHistory(&field);
        benchmark::DoNotOptimize(field.count());
    });
}

void historyFileCase(benchmark::State& state) {
    QComboBox field;
    setUpHistoryField(&field);
    fillField(field, state.range(0));
    char path[] = "/tmp/morwick-bench-history-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    timed(state, [&] {
        QComboBox back;
        setUpHistoryField(&back);
        saveHistory(&field, QString::fromLocal8Bit(path));
        loadHistory(&back, QString::fromLocal8Bit(path));
        benchmark::DoNotOptimize(back.count());
    });
    std::remove(path);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1 << 14)->Arg(1 << 15)->Arg(1 << 16)->Arg(1 << 20);
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(fieldEditorCase, LineEnds, "\r\n")->Name("BM_FieldEditor/LineEnds")->Apply(sizes);
BENCHMARK_CAPTURE(fieldEditorCase, LoneCrs, "\r")->Name("BM_FieldEditor/LoneCrs")->Apply(sizes);
BENCHMARK_CAPTURE(fieldEditorCase, OneLine, "{*?[")->Name("BM_FieldEditor/OneLine")->Apply(sizes);
BENCHMARK(historyAddCase)->Name("BM_HistoryAdd")->Apply(sizes);
BENCHMARK(historyFileCase)->Name("BM_HistoryFile")->Apply(sizes);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
