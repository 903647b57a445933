// The undo history over the list of a million entries: twelve changes over the whole list (an
// insert at the end of every name and a search and replace, in turn, each one step of every
// entry), then ten undos. Heap bytes are sampled after every change and every undo.
//
//   BM_UndoMemory  counters:
//     snapshots     snapshots the history held at its fullest (ten steps of every entry)
//     snapshot_bytes  what a snapshot copies by the plain way, on average over those steps:
//                   the entry's texts (name, original name, folder, size text, report) at
//                   sizeof(Char) a character, and its 150-byte tag record when it has one
//     history_peak  heap bytes of the history at its fullest: the heap's peak less the list
//     history_per_snapshot  history_peak / snapshots
//     list          heap bytes of the list alone, after the ten undos
//     list_at_start heap bytes of the list as filled, before the first change
//     peak          heap bytes of list and history at their fullest
//     bound         10 x n x snapshot_bytes + list, the most the history's rules allow
//     within        1 when peak <= bound
//     restored      1 when the ten undos gave back every name as the second change left it
//     rss_growth    the process's peak resident size less its size before the list was made

#include "BenchHost.h"
#include "MillionEntries.h"
#include "operations/InsertDeleteCaseWorker.h"
#include "operations/SearchWorker.h"
#include "text/TextTools.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::tags;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

constexpr int Changes = 12;

// The texts and tag record one snapshot of each entry copies by the plain way, summed.
double plainSnapshotBytes(const FileList& list) {
    double bytes = 0;
    for (int i = 0; i < list.count(); ++i)
        list.readEntry(i, [&](const EntryView& e) {
            const std::size_t characters = e.name.size() + e.originalName.size() +
                                           e.folderText().size() +
                                           formatThousands(e.size, U',').size() + e.report.size();
            bytes += static_cast<double>(characters * sizeof(Char)) +
                     (e.tagRecord ? sizeof(Id3v1Data) : 0);
        });
    return bytes;
}

// A hash of every name in list order.
std::uint64_t namesHash(const FileList& list) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < list.count(); ++i)
        list.readEntry(i, [&](const EntryView& e) {
            for (const Char c : e.name)
                hash = (hash ^ c) * 1099511628211ull;
            hash = (hash ^ 0xFFFFFFFFu) * 1099511628211ull;
        });
    return hash;
}

double residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6));
    return 0;
}

double peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

std::unique_ptr<Worker> change(BenchSession& session, int number) {
    if (number % 2 == 0)
        return std::make_unique<InsertDeleteCaseWorker>(
            session.list, session.undo, session.engine,
            InsertDeleteCaseArgs::insert(U"x", Border{0, true}));
    session.engine.setFindWhat(U"x");
    session.engine.setReplaceWith(U"yz");
    return std::make_unique<SearchWorker>(session.list, session.undo, session.engine,
                                          WorkMode::Name, false, true);
}

void BM_UndoMemory(benchmark::State& state) {
    made(); // made before measuring
    for (auto _ : state) {
        const double residentBefore = residentKb();
        const std::size_t theBefore = heapInUse();
        auto session = std::make_unique<BenchSession>();
        fill(session->list);
        const int count = session->list.count();
        const std::size_t listAtStart = heapInUse() - theBefore;

        std::size_t peak = 0;
        const auto sample = [&] { peak = std::max(peak, heapInUse() - theBefore); };
        // Before each change, what its step's snapshots copy by the plain way.
        std::vector<double> stepBytes;
        std::uint64_t afterSecond = 0;
        double ms = 0;
        for (int number = 0; number < Changes; ++number) {
            stepBytes.push_back(plainSnapshotBytes(session->list));
            ms += session->runKeepingHistory(change(*session, number));
            sample();
            if (number == 1)
                afterSecond = namesHash(session->list);
        }
        const auto start = std::chrono::steady_clock::now();
        for (int undo = 0; undo < UndoHistory::limit; ++undo) {
            session->undo.undo();
            sample();
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
        const std::size_t list = heapInUse() - theBefore;

        double held = 0;
        for (int number = Changes - UndoHistory::limit; number < Changes; ++number)
            held += stepBytes[static_cast<std::size_t>(number)];
        const double snapshots = static_cast<double>(UndoHistory::limit) * count;
        const double bound = held + static_cast<double>(list);
        const double historyPeak = static_cast<double>(peak) - static_cast<double>(list);
        state.counters["entries"] = count;
        state.counters["snapshots"] = snapshots;
        state.counters["snapshot_bytes"] = held / snapshots;
        state.counters["history_peak"] = historyPeak;
        state.counters["history_per_snapshot"] = historyPeak / snapshots;
        state.counters["list"] = static_cast<double>(list);
        state.counters["peak"] = static_cast<double>(peak);
        state.counters["bound"] = bound;
        state.counters["within"] = static_cast<double>(peak) <= bound ? 1 : 0;
        state.counters["restored"] =
            session->undo.count() == 0 && namesHash(session->list) == afterSecond ? 1 : 0;
        state.counters["list_at_start"] = static_cast<double>(listAtStart);
        state.counters["rss_growth"] = (peakResidentKb() - residentBefore) * 1024;
        state.SetIterationTime(ms / 1000);
    }
}

} // namespace

BENCHMARK(BM_UndoMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
