// The in-memory cases over a list of a million entries, ours against minimal baselines that do
// the same work on a plain vector of names:
//
//   BM_FindDuplicates/Ours      DuplicatesWorker over the list (its undo step included)
//   BM_FindDuplicates/Baseline  folded names grouped in a hash map, codes in order of first
//                               appearance, a report text per entry
//   BM_SortByName/Ours          the list sorted by the "File name" column
//   BM_SortByName/Baseline      std::sort of the names with the same ASCII-folded order
//   BM_MemoryPerEntry           heap bytes the list holds per entry, less the characters of its
//                               texts (counter beyond_texts; beyond_texts_and_tags also leaves
//                               out the tag records' fixed fields)
//
// Every entry is made from the same seed, so both sides see the same names. Times are taken by
// hand around the work alone (UseManualTime); the list is shuffled back between sort runs.

#include "BenchHost.h"
#include "MillionEntries.h"
#include "operations/DuplicatesWorker.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

BenchSession& filledSession() {
    static BenchSession* session = [] {
        auto* made = new BenchSession;
        fill(made->list);
        return made;
    }();
    return *session;
}

template <class F> double timeMs(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

Char foldAscii(Char c) {
    return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
}

Text folded(const Text& text) {
    Text theFolded = text;
    for (Char& c : theFolded)
        c = foldAscii(c);
    return theFolded;
}

bool lessFolded(const Text& a, const Text& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Char x = foldAscii(a[i]), y = foldAscii(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

Text codeText(long code) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%03ld", code);
    return U"Found duplicate, code " + fromAscii(digits);
}

void BM_FindDuplicates_Ours(benchmark::State& state) {
    BenchSession& session = filledSession();
    for (auto _ : state)
        state.SetIterationTime(
            session.run(std::make_unique<DuplicatesWorker>(session.list, session.undo)) / 1000);
    state.counters["entries"] = session.list.count();
}

struct BaselineEntry {
    Text name;
    Text report;
    signed char stateImage = -1;
};

// The least work with the same result: one pass groups the folded names, one hands out the
// codes in order of first appearance and writes every report.
void findDuplicatesBaseline(std::vector<BaselineEntry>& entries) {
    const int count = static_cast<int>(entries.size());
    std::unordered_map<Text, int> firstByName; // folded name: its first entry
    firstByName.reserve(entries.size());
    std::vector<int> firstOf(entries.size());
    std::vector<int> groupSize(entries.size(), 0); // by first entry
    for (int i = 0; i < count; ++i) {
        const int first = firstByName.try_emplace(folded(entries[i].name), i).first->second;
        firstOf[i] = first;
        ++groupSize[first];
    }
    std::vector<long> codeOf(entries.size(), 0);
    long code = 0;
    for (int i = 0; i < count; ++i) {
        const int first = firstOf[i];
        if (groupSize[first] < 2) {
            entries[i].report = U"No duplicates found";
            entries[i].stateImage = 2;
            continue;
        }
        if (codeOf[first] == 0)
            codeOf[first] = ++code;
        entries[i].report = codeText(codeOf[first]);
        entries[i].stateImage = 0;
    }
}

void BM_FindDuplicates_Baseline(benchmark::State& state) {
    std::vector<BaselineEntry> entries;
    for (const MadeEntry& theMade : made())
        entries.push_back({theMade.name, {}, -1});
    for (auto _ : state)
        state.SetIterationTime(timeMs([&] { findDuplicatesBaseline(entries); }) / 1000);
    state.counters["entries"] = static_cast<double>(entries.size());
}

void BM_SortByName_Ours(benchmark::State& state) {
    FileList& list = filledSession().list;
    for (auto _ : state) {
        list.sort(ListColumn::Size, true); // a fresh order, untimed
        state.SetIterationTime(timeMs([&] { list.sort(ListColumn::Name, true); }) / 1000);
    }
    state.counters["entries"] = list.count();
}

void BM_SortByName_Baseline(benchmark::State& state) {
    std::vector<Text> unsorted;
    for (const MadeEntry& theMade : made())
        unsorted.push_back(theMade.name);
    for (auto _ : state) {
        std::vector<Text> names = unsorted;
        state.SetIterationTime(timeMs([&] { std::sort(names.begin(), names.end(), lessFolded); }) /
                               1000);
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["entries"] = static_cast<double>(unsorted.size());
}

void BM_MemoryPerEntry(benchmark::State& state) {
    made(); // made before measuring
    double total = 0, texts = 0, tags = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto list = std::make_unique<FileList>();
        fill(*list);
        const std::size_t after = heapInUse();
        const ListTextBytes bytes = listTextBytes(*list);
        total = static_cast<double>(after - before) / list->count();
        texts = static_cast<double>(bytes.texts) / list->count();
        tags = static_cast<double>(bytes.tagRecords) / list->count();
        state.SetIterationTime(1e-3);
    }
    state.counters["bytes"] = total;
    state.counters["texts"] = texts;
    state.counters["beyond_texts"] = total - texts;
    // The tag records' fields, fixed in size, counted as texts too.
    state.counters["beyond_texts_and_tags"] = total - texts - tags;
}

} // namespace

BENCHMARK(BM_FindDuplicates_Ours)
    ->Name("BM_FindDuplicates/Ours")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDuplicates_Baseline)
    ->Name("BM_FindDuplicates/Baseline")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName_Ours)
    ->Name("BM_SortByName/Ours")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName_Baseline)
    ->Name("BM_SortByName/Baseline")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerEntry)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
