// The in-memory cases over a list of a million entries, ours against minimal baselines that do
// the same work on a plain vector of names:
//
//   BM_FindDuplicates/Ours      ThrDuplicates over the list (its undo step included)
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
#include "operations/ThrDuplicates.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

TBenchSession& FilledSession() {
    static TBenchSession* session = [] {
        auto* made = new TBenchSession;
        Fill(made->List);
        return made;
    }();
    return *session;
}

template <class F> double TimeMs(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

TChar FoldAscii(TChar c) {
    return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
}

TText Folded(const TText& text) {
    TText folded = text;
    for (TChar& c : folded)
        c = FoldAscii(c);
    return folded;
}

bool LessFolded(const TText& a, const TText& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const TChar x = FoldAscii(a[i]), y = FoldAscii(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

TText CodeText(long code) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%03ld", code);
    return U"Found duplicate, code " + FromAscii(digits);
}

void BM_FindDuplicates_Ours(benchmark::State& state) {
    TBenchSession& session = FilledSession();
    for (auto _ : state)
        state.SetIterationTime(
            session.Run(std::make_unique<ThrDuplicates>(session.List, session.Undo)) / 1000);
    state.counters["entries"] = session.List.Count();
}

struct TBaselineEntry {
    TText Name;
    TText Report;
    signed char StateImage = -1;
};

// The least work with the same result: one pass groups the folded names, one hands out the
// codes in order of first appearance and writes every report.
void FindDuplicatesBaseline(std::vector<TBaselineEntry>& entries) {
    const int count = static_cast<int>(entries.size());
    std::unordered_map<TText, int> firstByName; // folded name: its first entry
    firstByName.reserve(entries.size());
    std::vector<int> firstOf(entries.size());
    std::vector<int> groupSize(entries.size(), 0); // by first entry
    for (int i = 0; i < count; ++i) {
        const int first = firstByName.try_emplace(Folded(entries[i].Name), i).first->second;
        firstOf[i] = first;
        ++groupSize[first];
    }
    std::vector<long> codeOf(entries.size(), 0);
    long code = 0;
    for (int i = 0; i < count; ++i) {
        const int first = firstOf[i];
        if (groupSize[first] < 2) {
            entries[i].Report = U"No duplicates found";
            entries[i].StateImage = 2;
            continue;
        }
        if (codeOf[first] == 0)
            codeOf[first] = ++code;
        entries[i].Report = CodeText(codeOf[first]);
        entries[i].StateImage = 0;
    }
}

void BM_FindDuplicates_Baseline(benchmark::State& state) {
    std::vector<TBaselineEntry> entries;
    for (const TMadeEntry& made : Made())
        entries.push_back({made.Name, {}, -1});
    for (auto _ : state)
        state.SetIterationTime(TimeMs([&] { FindDuplicatesBaseline(entries); }) / 1000);
    state.counters["entries"] = static_cast<double>(entries.size());
}

void BM_SortByName_Ours(benchmark::State& state) {
    TFileList& list = FilledSession().List;
    for (auto _ : state) {
        list.Sort(TListColumn::Size, true); // a fresh order, untimed
        state.SetIterationTime(TimeMs([&] { list.Sort(TListColumn::Name, true); }) / 1000);
    }
    state.counters["entries"] = list.Count();
}

void BM_SortByName_Baseline(benchmark::State& state) {
    std::vector<TText> unsorted;
    for (const TMadeEntry& made : Made())
        unsorted.push_back(made.Name);
    for (auto _ : state) {
        std::vector<TText> names = unsorted;
        state.SetIterationTime(TimeMs([&] { std::sort(names.begin(), names.end(), LessFolded); }) /
                               1000);
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["entries"] = static_cast<double>(unsorted.size());
}

void BM_MemoryPerEntry(benchmark::State& state) {
    Made(); // made before measuring
    double total = 0, texts = 0, tags = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        auto list = std::make_unique<TFileList>();
        Fill(*list);
        const std::size_t after = HeapInUse();
        const TListTextBytes bytes = ListTextBytes(*list);
        total = static_cast<double>(after - before) / list->Count();
        texts = static_cast<double>(bytes.Texts) / list->Count();
        tags = static_cast<double>(bytes.TagRecords) / list->Count();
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
