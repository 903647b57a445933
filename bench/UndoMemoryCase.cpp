// The undo history over the list of a million entries: twelve changes over the whole list (an
// insert at the end of every name and a search and replace, in turn, each one step of every
// entry), then ten undos. Heap bytes are sampled after every change and every undo.
//
//   BM_UndoMemory  counters:
//     snapshots     snapshots the history held at its fullest (ten steps of every entry)
//     snapshot_bytes  what a snapshot copies by the plain way, on average over those steps:
//                   the entry's texts (name, original name, folder, size text, report) at
//                   sizeof(TChar) a character, and its 150-byte tag record when it has one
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
#include "operations/ThrIDC.h"
#include "operations/ThrSearch.h"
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

namespace {

constexpr int Changes = 12;

// The texts and tag record one snapshot of each entry copies by the plain way, summed.
double PlainSnapshotBytes(const TFileList& list) {
    double bytes = 0;
    for (int i = 0; i < list.Count(); ++i)
        list.ReadEntry(i, [&](const FileEntry& e) {
            const std::size_t characters = e.Name.size() + e.OriginalName.size() +
                                           e.FolderText().size() +
                                           FormatThousands(e.Size, U',').size() + e.Report.size();
            bytes += static_cast<double>(characters * sizeof(TChar)) +
                     (e.TagRecord ? sizeof(TId3v1Data) : 0);
        });
    return bytes;
}

// A hash of every name in list order.
std::uint64_t NamesHash(const TFileList& list) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < list.Count(); ++i)
        list.ReadEntry(i, [&](const FileEntry& e) {
            for (const TChar c : e.Name)
                hash = (hash ^ c) * 1099511628211ull;
            hash = (hash ^ 0xFFFFFFFFu) * 1099511628211ull;
        });
    return hash;
}

double ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6));
    return 0;
}

double PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

std::unique_ptr<TZbThread> Change(TBenchSession& session, int number) {
    if (number % 2 == 0)
        return std::make_unique<ThrIDC>(session.List, session.Undo, session.Engine, TWorkMode::Name,
                                        TIdcArguments::Insert(U"x", TBorder{0, true}));
    session.Engine.SetFindWhat(U"x");
    session.Engine.SetReplaceWith(U"yz");
    return std::make_unique<ThrSearch>(session.List, session.Undo, session.Engine, TWorkMode::Name,
                                       false, true);
}

void BM_UndoMemory(benchmark::State& state) {
    Made(); // made before measuring
    for (auto _ : state) {
        const double residentBefore = ResidentKb();
        const std::size_t before = HeapInUse();
        auto session = std::make_unique<TBenchSession>();
        Fill(session->List);
        const int count = session->List.Count();
        const std::size_t listAtStart = HeapInUse() - before;

        std::size_t peak = 0;
        const auto sample = [&] { peak = std::max(peak, HeapInUse() - before); };
        // Before each change, what its step's snapshots copy by the plain way.
        std::vector<double> stepBytes;
        std::uint64_t afterSecond = 0;
        double ms = 0;
        for (int number = 0; number < Changes; ++number) {
            stepBytes.push_back(PlainSnapshotBytes(session->List));
            ms += session->RunKeepingHistory(Change(*session, number));
            sample();
            if (number == 1)
                afterSecond = NamesHash(session->List);
        }
        const auto start = std::chrono::steady_clock::now();
        for (int undo = 0; undo < TZbUndo::Limit; ++undo) {
            session->Undo.Undo();
            sample();
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
        const std::size_t list = HeapInUse() - before;

        double held = 0;
        for (int number = Changes - TZbUndo::Limit; number < Changes; ++number)
            held += stepBytes[static_cast<std::size_t>(number)];
        const double snapshots = static_cast<double>(TZbUndo::Limit) * count;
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
            session->Undo.Count() == 0 && NamesHash(session->List) == afterSecond ? 1 : 0;
        state.counters["list_at_start"] = static_cast<double>(listAtStart);
        state.counters["rss_growth"] = (PeakResidentKb() - residentBefore) * 1024;
        state.SetIterationTime(ms / 1000);
    }
}

} // namespace

BENCHMARK(BM_UndoMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
